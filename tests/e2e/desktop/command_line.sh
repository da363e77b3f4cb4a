#!/usr/bin/env bash
# --help and --version end the run at once; without a display the game says
# so and ends instead of running where nobody sees it.
#   command_line.sh GAME OUT VERSION
GAME=$1 OUT=$2 VERSION=$3
source "$(dirname "$0")/common.sh"
rm -rf "$OUT" && mkdir -p "$OUT"

for flag in --help --version; do
  timeout 5 "$GAME" "$flag" >"$OUT/out.txt" 2>&1 || fail "$flag exited $?"
  echo "ok: $flag exits 0"
done
timeout 5 "$GAME" --help >"$OUT/help.txt"
grep -q -- "--fullscreen" "$OUT/help.txt" || fail "--help does not list --fullscreen"
[ "$(timeout 5 "$GAME" --version)" = "morvane $VERSION" ] || fail "--version says $(timeout 5 "$GAME" --version)"

for args in "--scale 0" "--scale 9" "--music-volume 101" "--sound-volume -1" "--fullscreen --window" "--mute 3"; do
  rc=0
  # shellcheck disable=SC2086
  timeout 5 "$GAME" $args >/dev/null 2>"$OUT/err.txt" || rc=$?
  [ "$rc" = 2 ] || fail "'$args' exited $rc, expected 2"
  [ -s "$OUT/err.txt" ] || fail "'$args' printed no reason"
done
echo "ok: bad settings flags are usage errors"

rc=0
start=$(date +%s%N)
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 10 "$GAME" --save-dir "$OUT/save" \
  >/dev/null 2>"$OUT/err.txt" || rc=$?
elapsed_ms=$((($(date +%s%N) - start) / 1000000))
[ "$rc" != 0 ] && [ "$rc" != 124 ] || fail "without a display the game exited $rc"
grep -q "no display" "$OUT/err.txt" && grep -q -- "--headless" "$OUT/err.txt" ||
  fail "without a display it said: $(cat "$OUT/err.txt")"
echo "ok: no display ends the run with $rc after $elapsed_ms ms"
