#!/usr/bin/env bash
# The cases of the game's ends, run by the fault gate: every way a game can
# end (signals, the display lost, a kill, a file-size limit), the save taken
# during the game over, and the save folder's lock fooled or missing. One
# line per case on stdout: "ok|lost|silent|crash NAME"; each case's output is
# kept in WORK/cases/NAME/ until it passes.
#
#   tests/faults/ways_out.sh GAME SHIM WORK
#
# GAME is a game folder's executable without pictures and sounds. The
# function loaded_room (the room slot 1 of a folder continues in, by the
# real game) comes from the fault gate.
#
# | case                         | what happens                          | outcome wanted                                   |
# |------------------------------|---------------------------------------|--------------------------------------------------|
# | end-SIGTERM/SIGINT/SIGHUP    | the signal in play                    | exit 0, the play saved (a closing save)          |
# | end-SIGKILL-after-room-entry | killed just after an exit was taken   | the slot loads the room entered                  |
# | end-x-window-killed          | xdotool windowkill on the game        | exit 1 with a line, the play saved               |
# | end-x-server-gone            | the X server ends under the game      | exit 1 with a line, the play saved               |
# | end-SIGTERM-in-message-box   | SIGTERM while a refused start's box   | the game ends                                    |
# |                              | is up                                 |                                                  |
# | end-SIGXFSZ-save             | a save past a file-size limit         | the previous save whole, said, no temporary left |
# | end-SIGXFSZ-trace/record     | --trace/--record past the limit       | exit 1, said, no cut-off file                    |
# | end-game-over-closed         | closed in the game over, continued,   | the save holds the continue; it loads and plays  |
# |                              | closed again, started again           | on, never called damaged                         |
# | lock-deleted                 | morvane.lock deleted under a copy     | a second copy is kept out; the first one saves   |
# | lock-deleted-no-folder-lock  | the same where folders cannot lock    | the first copy never saves over the second's     |
# | lock-ENOLCK                  | no lock can be had at all             | plays with the warning, saves                    |
set -uo pipefail
game="$(realpath "$1")"
shim="$(realpath "$2")"
work="$(realpath "$3")"
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
cases="$work/cases"
mkdir -p "$cases"

source "$(dirname "$0")/cases.sh"
# wait_for TEST...: up to 30 s for the test to pass.
wait_for() {
  for _ in $(seq 600); do "$@" && return 0; sleep 0.05; done
  return 1
}
# The room byte of a save file (0 when there is none).
room_in() { [ -f "$1" ] && od -An -t u1 -N 1 "$1" | tr -d ' ' || echo 0; }
int_at() { od -An -t d4 -j "$2" -N 4 "$1" | tr -d ' '; }
# A game that plays on until it is ended from outside.
long_game() {
  exec "$game" --headless --warp 10,2000,300,320 --slot 1 --frames 100000000 --save-dir "$dir/saves" "$@"
}

# ---- Signals: each ends play as the window's close does ----
for signal in TERM INT HUP; do
  name="end-SIG$signal"
  begin "$name"
  long_game >"$dir/out" 2>&1 &
  pid=$!
  wait_for test -f "$dir/saves/file1.dat"  # the first room's autosave
  sleep 0.2
  touch "$dir/signalled"
  sleep 0.1  # past the file system's clock step, so that a later save is newer
  kill -"$signal" $pid
  rc=0
  wait $pid || rc=$?
  if [ $rc != 0 ]; then verdict lost "$name (exit $rc)"
  elif [ ! "$dir/saves/file1.dat" -nt "$dir/signalled" ]; then verdict lost "$name (no closing save)"
  elif [ "$(loaded_room "$dir/saves")" != 10 ]; then verdict lost "$name"
  else verdict ok "$name"; fi
done

# A kill loses at most the room in progress: the exit taken saved.
name=end-SIGKILL-after-room-entry
begin "$name"
printf '256 RIGHT\n' >"$dir/right.txt"
"$game" --headless --warp 2,1920,300,600 --slot 1 --input "$dir/right.txt" --frames 100000000 \
  --save-dir "$dir/saves" >"$dir/out" 2>&1 &
pid=$!
past_room_2() { [ "$(room_in "$dir/saves/file1.dat")" -gt 2 ]; }
wait_for past_room_2
kill -KILL $pid
wait $pid 2>/dev/null
room=$(loaded_room "$dir/saves")
if [ "$room" = crash ]; then verdict crash "$name"
elif [ "$room" = 0 ] || [ "$room" = 2 ]; then verdict lost "$name (continues in room $room)"
else verdict ok "$name"; fi

# ---- The display lost ----
if command -v Xvfb >/dev/null && command -v xdotool >/dev/null; then
  start_x() {
    display=$((300 + RANDOM % 600))
    while [ -e "/tmp/.X11-unix/X$display" ]; do display=$((display + 1)); done
    Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp -noreset >"$work/xvfb-ways.log" 2>&1 &
    xvfb=$!
    wait_for test -e "/tmp/.X11-unix/X$display"
  }
  for how in window-killed server-gone; do
    name="end-x-$how"
    begin "$name"
    start_x
    env -u SDL_VIDEODRIVER DISPLAY=":$display" timeout 120 "$game" --warp 10,2000,300,320 --slot 1 \
      --frames 100000000 --save-dir "$dir/saves" >"$dir/out" 2>&1 &
    pid=$!
    wait_for test -f "$dir/saves/file1.dat"
    sleep 0.3
    touch "$dir/signalled"
    sleep 0.1
    if [ $how = window-killed ]; then
      window=$(DISPLAY=":$display" xdotool search --name '^morvane$' 2>/dev/null | tail -n 1)
      DISPLAY=":$display" xdotool windowkill "$window"
    else
      kill $xvfb
    fi
    rc=0
    wait $pid || rc=$?
    kill $xvfb 2>/dev/null
    wait $xvfb 2>/dev/null
    if [ $rc -ge 2 ]; then verdict crash "$name (exit $rc)"
    elif [ ! "$dir/saves/file1.dat" -nt "$dir/signalled" ]; then verdict lost "$name (no closing save)"
    elif [ "$(loaded_room "$dir/saves")" != 10 ]; then verdict lost "$name"
    elif ! said "connection to the display .* was lost" || ! said "play was saved"; then
      verdict silent "$name"
    else verdict ok "$name"; fi
  done

  # A start refused (the folder held by another copy) shows a message box;
  # SIGTERM still ends the game.
  name=end-SIGTERM-in-message-box
  begin "$name"
  start_x
  exec {held}<"$dir/saves"  # the folder held as another copy holds it
  flock -n "$held"
  env -u SDL_VIDEODRIVER DISPLAY=":$display" timeout 60 "$game" --save-dir "$dir/saves" \
    >"$dir/out" 2>&1 &
  pid=$!
  boxed=0
  # The box is a window of its own named morvane (xdotool does not list it).
  box_up() { DISPLAY=":$display" xwininfo -root -tree 2>/dev/null | grep -q '"morvane"'; }
  wait_for box_up && boxed=1
  sleep 0.3
  kill -TERM $pid
  rc=0
  wait $pid || rc=$?
  exec {held}<&-
  kill $xvfb 2>/dev/null
  wait $xvfb 2>/dev/null
  if [ $boxed = 0 ]; then verdict crash "$name (no message box)"
  elif [ $rc = 124 ]; then verdict lost "$name (the box stayed until the timeout)"
  elif ! said "is not used: another copy"; then verdict silent "$name"
  else verdict ok "$name"; fi
fi

# ---- A file-size limit: writes past it fail, nothing is cut off ----
# The limit of 0 blocks fails every write to a regular file; the messages go
# through a pipe, which the limit does not touch.
name=end-SIGXFSZ-save
begin "$name"
"$game" --headless --warp 5,1920,250,200 --slot 1 --frames 258 --save-dir "$dir/saves" >/dev/null 2>&1
cp "$dir/saves/file1.dat" "$dir/before"
rc=$( (ulimit -f 0; "$game" --headless --warp 10,2000,300,320 --slot 1 --frames 258 \
        --save-dir "$dir/saves" 2>&1; echo "rc $?") | tee "$dir/out" | sed -n 's/^rc //p')
if [ "$rc" != 0 ]; then verdict crash "$name (exit $rc)"
elif ! cmp -s "$dir/before" "$dir/saves/file1.dat" || ls "$dir/saves" | grep -q '\.tmp'; then
  verdict lost "$name"
elif ! said "cannot save the game"; then verdict silent "$name"
else verdict ok "$name"; fi
for flag in --trace --record; do
  name="end-SIGXFSZ-${flag#--}"
  begin "$name"
  printf '100 RIGHT\n150 B2\n200 -\n' >"$dir/input.txt"  # changes for the record to write
  rc=$( (ulimit -f 0; "$game" --headless --frames 300 --input "$dir/input.txt" "$flag" "$dir/output" 2>&1
         echo "rc $?") |
        tee "$dir/out" | sed -n 's/^rc //p')
  if [ "$rc" != 1 ]; then verdict lost "$name (exit $rc)"
  elif [ -e "$dir/output" ]; then verdict lost "$name (a cut-off file)"
  elif ! said "cannot write"; then verdict silent "$name"
  else verdict ok "$name"; fi
done

# ---- Closed during the game over ----
# A warp into the depths loses every life in a few hundred frames; at frame
# 700 the game over is under way. The save holds its continue; the game
# continued from it has three lives (and, at that depth, falls again), and
# is saved and continued again.
name=end-game-over-closed
begin "$name"
"$game" --headless --warp 10,2000,990,320 --slot 1 --frames 700 --save-dir "$dir/saves" \
  >"$dir/out" 2>&1
lives=$(int_at "$dir/saves/file1.dat" 154)
life=$(int_at "$dir/saves/file1.dat" 146)
printf "300 B2\n301 -\n304 B2\n305 -\n308 B2\n309 -\n" >"$dir/continue.txt"
"$game" --headless --input "$dir/continue.txt" --frames 330 --save-dir "$dir/saves" \
  --dump-state "$dir/continued.json" >>"$dir/out" 2>&1
again=$(int_at "$dir/saves/file1.dat" 154)
room=$(loaded_room "$dir/saves")
if [ "$lives" != 3 ] || [ "$life" != 20 ]; then verdict lost "$name (saved lives $lives, life $life)"
elif ! grep -q '"lives": 3' "$dir/continued.json" || ! grep -q '"currentRoom": 10' "$dir/continued.json"; then
  verdict lost "$name (the continued game)"
elif [ "$again" != 3 ] || [ "$room" != 10 ] || said "damaged"; then
  verdict lost "$name (saved again: lives $again, continues in room $room)"
else verdict ok "$name"; fi

# ---- The lock ----
# lock_case NAME ENV...: copy A plays room 10; once it has saved it is
# stopped, morvane.lock is deleted, and copy B starts on room 12 of the same
# slot. Once B is refused or has saved, A goes on; A, then B, are ended with
# SIGTERM.
lock_case() {
  local name=$1
  shift
  begin "$name"
  env "$@" LD_PRELOAD="$shim" "$game" --headless --warp 10,2000,300,320 --slot 1 \
    --frames 100000000 --save-dir "$dir/saves" >"$dir/a.out" 2>&1 &
  a=$!
  wait_for test -f "$dir/saves/file1.dat"
  kill -STOP $a
  rm -f "$dir/saves/morvane.lock"
  env "$@" LD_PRELOAD="$shim" "$game" --headless --warp 12,2000,300,320 --slot 1 \
    --frames 100000000 --save-dir "$dir/saves" >"$dir/b.out" 2>&1 &
  b=$!
  b_settled() { grep -q "another copy" "$dir/b.out" || [ "$(room_in "$dir/saves/file1.dat")" = 12 ]; }
  wait_for b_settled
  kill -CONT $a
  sleep 0.2
  kill -TERM $a
  rc_a=0
  wait $a || rc_a=$?
  kill -TERM $b 2>/dev/null
  rc_b=0
  wait $b || rc_b=$?
  cat "$dir/a.out" "$dir/b.out" >"$dir/out"
}
lock_case lock-deleted
room=$(room_in "$dir/saves/file1.dat")
if [ $rc_a != 0 ] || { [ $rc_b != 0 ] && [ $rc_b != 1 ]; }; then
  verdict crash "lock-deleted (exits $rc_a and $rc_b)"
elif [ $rc_b != 1 ] || [ "$room" != 10 ]; then verdict lost "lock-deleted (B exit $rc_b, room $room)"
elif ! grep -q "another copy" "$dir/b.out"; then verdict silent lock-deleted
else verdict ok lock-deleted; fi

# Where folders cannot be locked, B finds no lock and plays; A sees its lock
# file replaced before its closing save and leaves B's saves alone, saying so.
lock_case lock-deleted-no-folder-lock FAULT_FLOCK_FOLDER=EINVAL
room=$(room_in "$dir/saves/file1.dat")
if [ $rc_a != 0 ] || [ $rc_b != 0 ]; then
  verdict crash "lock-deleted-no-folder-lock (exits $rc_a and $rc_b)"
elif [ "$room" != 12 ]; then verdict lost "lock-deleted-no-folder-lock (room $room)"
elif ! grep -q "another copy of the game has taken the save folder" "$dir/a.out"; then
  verdict silent lock-deleted-no-folder-lock
else verdict ok lock-deleted-no-folder-lock; fi

# No lock at all: the game plays, saves, and warns.
name=lock-ENOLCK
begin "$name"
rc=0
FAULT_FLOCK=ENOLCK LD_PRELOAD="$shim" timeout 60 "$game" --headless --warp 10,2000,300,320 --slot 1 \
  --frames 258 --save-dir "$dir/saves" >"$dir/out" 2>&1 || rc=$?
if [ $rc != 0 ]; then verdict lost "$name (exit $rc)"
elif [ "$(room_in "$dir/saves/file1.dat")" != 10 ]; then verdict lost "$name"
elif ! said "without a lock.*could overwrite"; then verdict silent "$name"
else verdict ok "$name"; fi
