#!/usr/bin/env bash
# The Windows package, unpacked and run under Wine, must behave as the Linux
# build does:
#   - 900 frames headless give the same picture and state dump;
#   - every golden replay, the whole games at four difficulties among them,
#     matches its digests frame for frame;
#   - a slot saved twice, a damaged save and a save that cannot be opened
#     leave the same files, byte for byte, as on Linux;
#   - a second copy is kept out of a save folder in use, which is free again
#     once the first copy is killed;
#   - a real window (under Xvfb) draws the title, with no GL library left in
#     the game's process by the GL probe, and the area music reaches SDL's
#     disk audio driver;
#   - the installer puts the zip's files in place with Start menu and Apps
#     entries, and its uninstaller removes them and keeps saves.
# Needs the native build in build/ and the zip of scripts/build_windows.sh.
#
#   tests/windows/wine_tests.sh [ZIP]
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$(pwd)
linux=$root/build/game/morvane
zip=${1:-$(ls -t "$root"/build-windows/morvane-*-windows-x64.zip | head -n1)}
work=$root/build-windows/wine-tests

packages=(wine wine64 unzip xvfb x11-utils imagemagick jq cmake)
source "$root/scripts/packages.sh"
install_missing "${packages[@]}"
rm -rf "$work"
mkdir -p "$work"

# A Wine prefix of our own, made once (its first start takes a while).
export WINEPREFIX=$root/build-windows/wine-prefix
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="  # no Mono or Gecko installers
if [ ! -e "$WINEPREFIX/system.reg" ]; then
  wineboot -i >/dev/null 2>&1
  wineserver -w
fi

unzip -q "$zip" -d "$work"
game=$(ls -d "$work"/morvane-*-windows-x64)
exe=$game/morvane.exe

# One X server for every run: Wine opens its display even for a program that
# shows no window.
display=:$((90 + RANDOM % 400))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; wineserver -k 2>/dev/null || true' EXIT
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

failures=0
pass() { echo "PASS  $1"; }
fail() {
  echo "FAIL  $1"
  failures=$((failures + 1))
}
win() { wine "$exe" "$@"; }
# The replay checker runs GAME with the game's flags: Wine in front.
printf '#!/bin/sh\nexec wine "%s" "$@"\n' "$exe" >"$work/morvane-wine"
chmod +x "$work/morvane-wine"

# ---- 900 frames headless --------------------------------------------------------
"$linux" --headless --frames 900 --screenshot "$work/linux.png" --dump-state "$work/linux.json"
win --headless --frames 900 --screenshot "$work/wine.png" --dump-state "$work/wine.json"
same_pixels() { [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = "0" ]; }
if same_pixels "$work/linux.png" "$work/wine.png"; then pass "900 frames: the same picture"; else fail "900 frames: the pictures differ"; fi
if cmp -s <(jq -S . "$work/linux.json") <(jq -S . "$work/wine.json"); then
  pass "900 frames: the same state dump"
else
  diff <(jq -S . "$work/linux.json") <(jq -S . "$work/wine.json") | head -20
  fail "900 frames: the state dumps differ"
fi

# ---- golden replays ---------------------------------------------------------------
# Every recorded replay, the whole games included, must match frame for frame:
# the game's arithmetic, its trigonometry too, is the same on both systems.
for script in "$root"/tests/replay/*.txt "$root"/tests/replay/*.input; do
  case=$(basename "${script%.*}")
  if cmake -DGAME="$work/morvane-wine" -DCASE="$case" -DREPLAY_DIR="$root/tests/replay" \
      -DOUT="$work/replay/$case" -P "$root/tests/replay/check_replay.cmake" >"$work/replay-$case.log" 2>&1; then
    pass "replay $case"
  else
    tail -5 "$work/replay-$case.log"
    fail "replay $case"
  fi
done

# ---- saves -------------------------------------------------------------------------
# The same steps on both systems, each in its own folder; after every step
# the folders must hold the same names and bytes, and the runs end alike.
warp=(--headless --warp 8,1920,200,320)
listing() { (cd "$1" && find . -mindepth 1 | sort | while read -r f; do
  if [ -d "$f" ]; then echo "$f/"; else echo "$f $(sha256sum <"$f" | cut -c1-16)"; fi
done); }
step() {  # step NAME FLAGS...: runs both, then compares the folders
  local name=$1
  shift
  local linuxCode=0 wineCode=0
  "$linux" "${warp[@]}" --save-dir "$work/saves-linux" "$@" 2>"$work/$name-linux.err" || linuxCode=$?
  win "${warp[@]}" --save-dir "$work/saves-wine" "$@" 2>"$work/$name-wine.err" || wineCode=$?
  if [ "$linuxCode" != "$wineCode" ]; then
    fail "saves, $name: exit $linuxCode on Linux, $wineCode under Wine"
  elif ! diff <(listing "$work/saves-linux") <(listing "$work/saves-wine"); then
    fail "saves, $name: the folders differ"
  else
    pass "saves, $name"
  fi
}
both() { "$@" "$work/saves-linux"; "$@" "$work/saves-wine"; }
step "first save" --slot 1 --frames 300
step "saved again (over the first, which becomes the backup)" --slot 1 --frames 420
damage() { printf 'bad' >"$1/file1.dat"; }
both damage
step "a damaged save is moved aside" --slot 1 --frames 360
block() { mkdir -p "$1/file2.dat/inside"; }  # a save that cannot be opened as a file
both block
step "a save that cannot be opened is left alone" --slot 2 --frames 300
if grep -q "was not saved" "$work/a save that cannot be opened is left alone-wine.err"; then
  pass "saves: the unopenable save is reported"
else
  fail "saves: no report of the unopenable save"
fi

# A save folder named in letters outside ASCII (a user name such as Jürgen).
"$linux" "${warp[@]}" --slot 1 --frames 300 --save-dir "$work/saves-linux-jürgen-日本" 2>/dev/null
win "${warp[@]}" --slot 1 --frames 300 --save-dir "$work/saves-wine-jürgen-日本" 2>/dev/null || true
if [ -e "$work/saves-wine-jürgen-日本/file1.dat" ] &&
    diff <(listing "$work/saves-linux-jürgen-日本") <(listing "$work/saves-wine-jürgen-日本"); then
  pass "saves: a folder named outside ASCII"
else
  fail "saves: a folder named outside ASCII"
fi

# A second copy of the game is kept out of a save folder in use, and the
# folder is free again once the first copy ends, even when it is killed.
locked=$work/saves-locked
mkdir -p "$locked"
wine "$exe" --headless --frames 200000 --save-dir "$locked" >/dev/null 2>&1 &
first=$!  # Wine itself, so that the kill below reaches the game
for _ in $(seq 300); do [ -e "$locked/morvane.lock" ] && break; sleep 0.1; done
sleep 1  # the lock is taken just after the file is made
secondCode=0
win --headless --frames 10 --save-dir "$locked" >/dev/null 2>"$work/locked.err" || secondCode=$?
kill "$first" 2>/dev/null || true
wait "$first" 2>/dev/null || true
if [ "$secondCode" = 0 ] || ! grep -q "another copy of the game is using it" "$work/locked.err"; then
  fail "saves: a second copy on a folder in use (exit $secondCode)"
elif ! win --headless --frames 10 --save-dir "$locked" >/dev/null 2>&1; then
  fail "saves: the folder stays locked after the first copy ended"
else
  pass "saves: a second copy is kept out of a folder in use"
fi

# ---- a real window and the audio output -----------------------------------------
# The title in a window: the frame shown must be the one the Linux build
# shows, and the screen must show it.
"$linux" --headless --frames 1200 --screenshot "$work/title-linux.png"
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/title.raw" \
  win --frames 1200 --save-dir "$work/window-saves" --screenshot "$work/title-wine.png" &
player=$!
# The screen is looked at while the game runs (a busy machine may be slow
# to show the first frame): it must show the picture, not an empty screen.
colours=0
for _ in $(seq 40); do
  sleep 0.5
  import -display "$display" -window root "$work/screen.png" 2>/dev/null || continue
  colours=$(identify -format %k "$work/screen.png" 2>/dev/null || echo 0)
  [ "$colours" -gt 8 ] && break
  kill -0 $player 2>/dev/null || break
done
# The GL probe ran in a child process of its own: the game, on the software
# path here (Xvfb's GL draws on the processor), holds no GL library.
gl_libraries=-1
for pid in $(pgrep -f 'window-saves' || true); do
  grep -qi 'morvane\.exe' "/proc/$pid/maps" 2>/dev/null || continue
  gl_libraries=$(grep -ciE 'opengl32|libGL|_dri\.so|gallium' "/proc/$pid/maps" || true)
done
wait $player || fail "window: the game did not end well"
case $gl_libraries in
  0) pass "window: no GL library stays in the game's process after the probe" ;;
  -1) fail "window: the game's process was not found to look at its libraries" ;;
  *) fail "window: $gl_libraries mappings of GL libraries stay in the game's process" ;;
esac
# The child itself answers with its exit code: 0 no GL, 1 GL on the
# processor, 2 a GPU's.
answer=0
win --probe-gl-child || answer=$?
if [ "$answer" -le 2 ]; then pass "window: the GL probe's child answers ($answer)"; else fail "window: the GL probe's child answered $answer"; fi
if same_pixels "$work/title-linux.png" "$work/title-wine.png"; then
  pass "window: the title frame as on Linux"
else
  fail "window: the title frame differs from Linux's"
fi
if [ "$colours" -gt 8 ]; then pass "window: the screen shows the game ($colours colours)"; else fail "window: the screen shows $colours colours"; fi

# The area music of room 8, played into SDL's disk driver.
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/play.raw" \
  win --warp 8,1920,200,320 --frames 600 --save-dir "$work/window-saves" ||
  fail "audio: the game did not end well"
size=$(stat -c %s "$work/play.raw" 2>/dev/null || echo 0)
loud=$(head -c 4000000 "$work/play.raw" 2>/dev/null | tr -d '\0' | wc -c)
if [ "$size" -gt 0 ] && [ "$loud" -gt 1000 ]; then
  pass "audio: the music reached the disk driver ($size bytes, $loud not silent)"
else
  fail "audio: $size bytes reached the disk driver, $loud not silent"
fi

# ---- the installer ---------------------------------------------------------------
# Installed silently into a folder of its own: every file of the zip in place,
# the game runs from there, the Start menu entry and the Apps entry exist;
# uninstalled silently: all of it gone but a save kept beside the game.
setup=${zip%.zip}-setup.exe
installed=$WINEPREFIX/drive_c/morvane-installed
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\morvane'
rm -rf "$installed"
mkdir -p "$work/fresh"
unzip -q "$zip" -d "$work/fresh"
fresh=$(ls -d "$work"/fresh/morvane-*-windows-x64)
wine "$setup" /S '/D=C:\morvane-installed' || fail "installer: it did not end well"
wineserver -w
start_menu_entry=$(find "$WINEPREFIX/drive_c" -name morvane.lnk 2>/dev/null | head -n1)
if [ -f "$installed/uninstall.exe" ] && diff -r -x uninstall.exe "$fresh" "$installed" >/dev/null; then
  pass "installer: every file of the zip installed as it is"
else
  fail "installer: the installed folder differs from the zip's"
fi
if wine "$installed/morvane.exe" --headless --frames 300 --dump-state "$work/installed.json" &&
    jq -e . "$work/installed.json" >/dev/null; then
  pass "installer: the installed game runs"
else
  fail "installer: the installed game did not run"
fi
if [ -n "$start_menu_entry" ] &&
    wine reg query "$uninstall_key" /reg:64 /v DisplayVersion 2>/dev/null | grep -q "$(basename "$fresh" | cut -d- -f2)"; then
  pass "installer: a Start menu entry and an entry in Apps"
else
  fail "installer: the Start menu entry (${start_menu_entry:-none}) or the Apps entry is missing"
fi
mkdir -p "$installed/savedata"
printf 'a save the player keeps' >"$installed/savedata/file1.dat"
wine "$installed/uninstall.exe" /S '_?=C:\morvane-installed' || fail "uninstaller: it did not end well"
wineserver -w
left=$(cd "$installed" && find . -type f | LC_ALL=C sort | tr '\n' ' ')
if [ "$left" = "./savedata/file1.dat ./uninstall.exe " ] &&
    [ "$(cat "$installed/savedata/file1.dat")" = "a save the player keeps" ] &&
    ! find "$WINEPREFIX/drive_c" -name morvane.lnk | grep -q . &&
    ! wine reg query "$uninstall_key" /reg:64 >/dev/null 2>&1; then
  pass "uninstaller: everything installed removed, the save kept"
else
  fail "uninstaller: left '$left' (or the Start menu or Apps entry)"
fi

if ((failures)); then
  echo "$failures Wine test(s) failed"
  exit 1
fi
echo "every Wine test passed"
