# Sourced by the window benchmarks: starts a virtual X server on a free
# display (the screen given, 1920 x 1080 by default), sets `display` and
# `xvfb` (its process, for the caller's EXIT trap to end), and waits until
# it answers.
start_virtual_display() {
  display=$((200 + RANDOM % 300))
  while [ -e "/tmp/.X11-unix/X$display" ]; do display=$((display + 1)); done
  Xvfb ":$display" -screen 0 "${1:-1920x1080x24}" -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
}
