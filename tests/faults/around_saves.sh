#!/usr/bin/env bash
# The cases around the save core, run by the fault gate: settings.json,
# config.dat, two copies of the game on one save folder, the environment the
# save and temporary folders come from, damaged assets and outputs that
# cannot be written. One line per case on stdout: "ok|lost|silent|crash NAME";
# each case's output is kept in WORK/cases/NAME/out until it passes.
#
#   tests/faults/around_saves.sh GAME SHIM WORK DATA
#
# GAME is a game folder's executable without pictures and sounds, DATA the
# full game folder (its pictures and sounds are damaged in an overlay).
set -uo pipefail
game="$(realpath "$1")"
shim="$(realpath "$2")"
work="$(realpath "$3")"
data="$(realpath "$4")"
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
cases="$work/cases"
mkdir -p "$cases"

source "$(dirname "$0")/cases.sh"
lines_naming() { grep -c -- "$1" "$dir/out" || true; }
run() { timeout 60 "$@" >"$dir/out" 2>&1; }

warp_save() {  # a warped game saved into slot 1 of DIR/saves
  run "$game" --headless --warp 10,2000,300,320 --slot 1 --frames 258 --save-dir "$dir/saves" "$@"
}

# ---- settings.json ----
good_settings='{ "fullScreen": false, "windowScale": 2, "musicVolume": 40, "soundVolume": 70, "mute": false }'

# A file that cannot be read is reported and left exactly as it was.
for call in open read; do
  for err in EIO EACCES; do
    name="settings-read-$call-$err"
    begin "$name"
    echo "$good_settings" >"$dir/saves/settings.json"
    rc=0
    FAULT_DIR="$dir/saves" FAULT_FILE=settings.json FAULT_CALL=$call FAULT_AT=1 FAULT_ERRNO=$err \
      LD_PRELOAD="$shim" warp_save || rc=$?
    if [ $rc != 0 ]; then verdict crash "$name"
    elif [ "$(cat "$dir/saves/settings.json")" != "$good_settings" ] ||
         ls "$dir/saves" | grep -q 'settings.json.bad'; then verdict lost "$name"
    elif ! said "cannot read .*settings.json"; then verdict silent "$name"
    else verdict ok "$name"; fi
  done
done

# Damaged copies are numbered, never overwritten.
name=settings-damaged-numbered
begin "$name"
echo '{"fullScreen": tru' >"$dir/saves/settings.json"
echo older >"$dir/saves/settings.json.bad"
echo oldest >"$dir/saves/settings.json.bad2"
rc=0
warp_save || rc=$?
if [ $rc != 0 ]; then verdict crash "$name"
elif [ "$(cat "$dir/saves/settings.json.bad")" != older ] ||
     [ "$(cat "$dir/saves/settings.json.bad2")" != oldest ] ||
     [ "$(cat "$dir/saves/settings.json.bad3")" != '{"fullScreen": tru' ]; then verdict lost "$name"
elif ! said "settings.json is damaged"; then verdict silent "$name"
else verdict ok "$name"; fi

# Things that are not a settings file: never a hang, never moved, said.
for kind in fifo devzero folder huge; do
  name="settings-$kind"
  begin "$name"
  target="$dir/saves/settings.json"
  case $kind in
    fifo) mkfifo "$target" ;;
    devzero) ln -s /dev/zero "$target" ;;
    folder) mkdir "$target" ;;
    huge) head -c 200000 /dev/zero | tr '\0' ' ' >"$target" ;;
  esac
  rc=0
  warp_save || rc=$?
  if [ $rc != 0 ]; then verdict crash "$name (exit $rc)"
  elif [ $kind != huge ] && [ ! -e "$target" ] && [ ! -L "$target" ]; then verdict lost "$name"
  elif [ $kind = huge ] && [ "$(wc -c <"$dir/saves/settings.json.bad")" != 200000 ]; then verdict lost "$name"
  elif ! said "settings.json"; then verdict silent "$name"
  else verdict ok "$name"; fi
done

# Writes happen when the player changes the window: F11 in a real window on
# a private X server, with one step of the write failing.
if command -v Xvfb >/dev/null && command -v xdotool >/dev/null; then
  display=$((300 + RANDOM % 600))
  while [ -e "/tmp/.X11-unix/X$display" ]; do display=$((display + 1)); done
  # -noreset: the server stays up between one case's game and the next (its
  # reset when the last client leaves could turn the next game away).
  Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
  xvfb=$!
  # Up to 30 s: a machine busy with other tests can take seconds to start it.
  for _ in $(seq 600); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.05; done
  # settings_write NAME [FAULT SETTINGS...]: F11 once on the title, then Escape.
  settings_write() {
    local name=$1
    shift
    begin "$name"
    echo "$good_settings" >"$dir/saves/settings.json"
    timeout 60 env -u SDL_VIDEODRIVER DISPLAY=":$display" FAULT_DIR="$dir/saves" \
      FAULT_FILE=settings.json FAULT_COUNTS="$dir/counts" "$@" LD_PRELOAD="$shim" \
      "$game" --save-dir "$dir/saves" --frames 3000 >"$dir/out" 2>&1 &
    local pid=$! window=""
    local x="env DISPLAY=:$display xdotool"
    for _ in $(seq 600); do
      window=$($x search --onlyvisible --name '^morvane$' 2>/dev/null | tail -n 1)
      [ -n "$window" ] && break
      sleep 0.05
    done
    sleep 0.3
    $x windowfocus "$window" 2>/dev/null
    $x keydown F11; sleep 0.2; $x keyup F11; sleep 0.5
    $x keydown Escape
    local rc=0
    wait $pid || rc=$?
    $x keyup Escape
    return $rc
  }
  rc=0
  settings_write settings-write-clean || rc=$?
  counts="$dir/counts"
  clean_ok=0
  grep -q '"fullScreen": true' "$dir/saves/settings.json" 2>/dev/null && [ $rc = 0 ] && clean_ok=1
  if ((clean_ok)); then
    cp "$counts" "$work/settings-counts"
    verdict ok settings-write-clean
    last_close=$(sed -n 's/^close //p' "$work/settings-counts")
    for fault in "open 2 EIO once" "write 1 ENOSPC once" "write 1 ENOSPC short" "write 1 ENOSPC full" \
                 "fsync 1 EIO once" "close $last_close EIO once" "rename 1 EIO once"; do
      set -- $fault
      name="settings-write-$1-$2-$3-$4"
      rc=0
      settings_write "$name" FAULT_CALL=$1 FAULT_AT=$2 FAULT_ERRNO=$3 FAULT_MODE=$4 || rc=$?
      now="$(cat "$dir/saves/settings.json" 2>/dev/null)"
      if [ $rc != 0 ]; then verdict crash "$name"
      elif [ "$now" != "$good_settings" ] && ! grep -q '"fullScreen": true' <<<"$now"; then
        verdict lost "$name"
      elif [ "$now" = "$good_settings" ] && ! said "cannot save the settings"; then verdict silent "$name"
      else verdict ok "$name"; fi
    done
  else
    verdict crash "settings-write-clean (F11 wrote nothing: exit $rc)"
  fi
  kill $xvfb 2>/dev/null
  wait $xvfb 2>/dev/null
fi

# ---- config.dat ----
# Odd files are used as the game always used them, and said once.
config_case() {
  local name="config-$1" bytes=$2 expect=$3
  begin "$name"
  printf "$bytes" >"$dir/saves/config.dat"
  cp "$dir/saves/config.dat" "$dir/before"
  local rc=0
  run "$game" --headless --frames 140 --save-dir "$dir/saves" || rc=$?
  if [ $rc != 0 ]; then verdict crash "$name"
  elif ! cmp -s "$dir/before" "$dir/saves/config.dat"; then verdict lost "$name"
  elif [ "$(grep -c "config.dat" "$dir/out")" != 1 ] || ! said "$expect"; then verdict silent "$name"
  else verdict ok "$name"; fi
}
config_case empty '' "0 bytes, not 12"
config_case short '\005\000\000\000\006' "5 bytes, not 12"
config_case long '\004\000\000\000\005\000\000\000\006\000\000\000junk' "longer than 12"
config_case out-of-range '\000\000\000\000\013\000\000\000\377\377\377\377' "attack 0, jump 11"
config_case pause-button '\001\000\000\000\011\000\000\000\003\000\000\000' "jump 9"
config_case garbage 'GIF89a\001\002\003\004\005\006' "not 1 to 10"
config_case duplicate '\002\000\000\000\002\000\000\000\003\000\000\000' "same button 2"
name=config-read-EIO
begin "$name"
printf '\004\000\000\000\005\000\000\000\006\000\000\000' >"$dir/saves/config.dat"
cp "$dir/saves/config.dat" "$dir/before"
rc=0
FAULT_DIR="$dir/saves" FAULT_FILE=config.dat FAULT_CALL=read FAULT_AT=1 FAULT_ERRNO=EIO \
  LD_PRELOAD="$shim" run "$game" --headless --frames 140 --save-dir "$dir/saves" || rc=$?
if [ $rc != 0 ]; then verdict crash "$name"
elif ! cmp -s "$dir/before" "$dir/saves/config.dat"; then verdict lost "$name"
elif ! said "cannot read .*config.dat"; then verdict silent "$name"
else verdict ok "$name"; fi

# ---- Two copies on one save folder ----
# Copy A saves room 10 after 2000 frames, copy B room 12 after 258, into one
# slot, on a disk whose fsync takes 150 ms (so that each save takes about a
# second: A, saving at every room entry, plays for about six). B starts with
# A, a moment later, or while A's save is under way. One copy plays and
# saves, the other says the folder is in use and ends with exit 1; the slot
# holds the save of the copy that played, whole.
declare -A frames_of=([10]=2000 [12]=258)
begin two-copies-reference
for room in 10 12; do
  mkdir -p "$dir/ref$room"
  "$game" --headless --warp $room,2000,300,320 --slot 1 --frames "${frames_of[$room]}" \
    --save-dir "$dir/ref$room" >/dev/null 2>&1
  cp "$dir/ref$room/file1.dat" "$work/two-copies-$room.dat"
done
rm -rf "$dir"
copy() {  # copy ROOM OUT
  FAULT_DIR="$dir/saves" FAULT_SLOW_FSYNC_MS=150 LD_PRELOAD="$shim" timeout 60 \
    "$game" --headless --warp "$1,2000,300,320" --slot 1 --frames "${frames_of[$1]}" \
    --save-dir "$dir/saves" >"$2" 2>&1
}
for round in $(seq 1 12); do
  name="two-copies-$round"
  begin "$name"
  copy 10 "$dir/a.out" &
  a=$!
  case $((round % 3)) in
    0) ;;
    1) sleep "0.$((round * 7 % 10))" ;;
    2) for _ in $(seq 400); do ls "$dir/saves" | grep -q '\.tmp-' && break; sleep 0.005; done ;;
  esac
  rc_b=0
  copy 12 "$dir/b.out" || rc_b=$?
  rc_a=0
  wait $a || rc_a=$?
  cat "$dir/a.out" "$dir/b.out" >"$dir/out"
  winner=""
  if [ $rc_a = 0 ] && [ $rc_b = 1 ] && grep -q "another copy" "$dir/b.out"; then winner=10
  elif [ $rc_b = 0 ] && [ $rc_a = 1 ] && grep -q "another copy" "$dir/a.out"; then winner=12; fi
  if [ "$rc_a$rc_b" != 01 ] && [ "$rc_a$rc_b" != 10 ] && [ "$rc_a$rc_b" != 00 ]; then
    verdict crash "$name (exits $rc_a and $rc_b)"
  elif [ "$rc_a$rc_b" = 00 ]; then verdict lost "$name (both played)"
  elif [ -z "$winner" ]; then verdict silent "$name"
  elif ! cmp -s "$dir/saves/file1.dat" "$work/two-copies-$winner.dat" ||
       ls "$dir/saves" | grep -q '\.tmp'; then verdict lost "$name"
  else verdict ok "$name"; fi
done

# ---- The environment ----
# An installed game (data in ../share/morvane) keeps its saves in the user's
# data folder; where the environment names none, or one that cannot serve,
# the game says so and ends with exit 1, and never makes a folder at the root
# of the file system.
installed="$work/installed"
rm -rf "$installed"
mkdir -p "$installed/bin" "$installed/share/morvane"
cp "$game" "$installed/bin/"
cp -r "$(dirname "$game")/data" "$installed/share/morvane/"
installed_game="$installed/bin/$(basename "$game")"
root_before=$(ls -d /morvane 2>/dev/null || true)
# env_case NAME EXIT PATTERN ENV...: the game on the title for a moment.
env_case() {
  local name="env-$1" want=$2 pattern=$3
  shift 3
  local rc=0
  (cd "$dir" && env "$@" timeout 60 "$installed_game" --frames 5 >"$dir/out" 2>&1) || rc=$?
  if [ $rc != "$want" ] && [ $rc -ge 2 ]; then verdict crash "$name (exit $rc)"
  elif [ $rc != "$want" ]; then verdict lost "$name (exit $rc, expected $want)"
  elif [ -n "$pattern" ] && ! said "$pattern"; then verdict silent "$name"
  elif [ "$(ls -d /morvane 2>/dev/null || true)" != "$root_before" ]; then verdict lost "$name (a folder at /)"
  else verdict ok "$name"; fi
}
begin env-home-unset
env_case home-unset 1 "no folder for the saves" -u HOME -u XDG_DATA_HOME
begin env-home-unset-xdg-empty
env_case home-unset-xdg-empty 1 "no folder for the saves" -u HOME XDG_DATA_HOME=
begin env-xdg-relative
mkdir -p "$dir/home"
env_case xdg-relative 0 "saves in $dir/home/.local/share/morvane/morvane" HOME="$dir/home" XDG_DATA_HOME=relative
[ -e "$dir/relative" ] && echo "lost env-xdg-relative (a folder in the working folder)"
begin env-xdg-file
touch "$dir/file"
env_case xdg-file 1 "cannot use the save folder" XDG_DATA_HOME="$dir/file"
begin env-home-file
touch "$dir/file"
env_case home-file 1 "cannot use the save folder" -u XDG_DATA_HOME HOME="$dir/file"
# Headless runs take a fresh folder under TMPDIR.
tmp_case() {
  local name="env-tmpdir-$1"
  begin "$name"
  local value=$2
  [ "$1" = file ] && touch "$dir/file"
  local rc=0
  TMPDIR="${value//DIR/$dir}" timeout 60 "$game" --headless --frames 5 >"$dir/out" 2>&1 || rc=$?
  if [ $rc -ge 2 ]; then verdict crash "$name (exit $rc)"
  elif [ $rc != 1 ]; then verdict lost "$name (exit $rc)"
  elif ! said "cannot make a temporary save folder"; then verdict silent "$name"
  else verdict ok "$name"; fi
}
tmp_case missing DIR/missing
tmp_case file DIR/file
tmp_case empty ""
# Read-only folders stop every user but root.
if [ "$(id -u)" != 0 ]; then
  begin env-xdg-readonly
  mkdir -p "$dir/ro"
  chmod 555 "$dir/ro"
  env_case xdg-readonly 1 "cannot use the save folder" XDG_DATA_HOME="$dir/ro"
  tmp_case readonly DIR/ro
fi

# ---- Damaged assets ----
# Each damaged file of the game folder is named once on stderr; the game
# never hangs on one and plays on (with nothing in its place). Room 1's
# terrain is read by a warp. The game folder is a tree of links to the full
# one, with the one file damaged.
full_game="$data/$(basename "$game")"
for file in bmap/face.bmp se/select.wav data/1.col; do
  for kind in missing fifo devzero folder truncated garbage huge; do
    [ $kind = huge ] && [ $file != data/1.col ] && continue
    name="asset-${file//\//-}-$kind"
    begin "$name"
    cp -rs "$data/." "$dir/game/"
    rm "$dir/game/$(basename "$game")"
    cp "$full_game" "$dir/game/"
    target="$dir/game/$file"
    rm "$target"
    case $kind in
      missing) ;;
      fifo) mkfifo "$target" ;;
      devzero) ln -s /dev/zero "$target" ;;
      folder) mkdir "$target" ;;
      truncated) head -c 60 "$data/$file" >"$target" ;;
      garbage) echo "not what it should be" >"$target" ;;
      huge) head -c 2000000 /dev/zero | tr '\0' 1 >"$target" ;;
    esac
    rc=0
    run "$dir/game/$(basename "$game")" --headless --warp 1,1936,328,320 --frames 258 || rc=$?
    if [ $rc != 0 ]; then verdict crash "$name (exit $rc)"
    elif [ "$(lines_naming "$file")" != 1 ]; then verdict silent "$name"
    else verdict ok "$name"; fi
  done
done

# ---- Outputs ----
# An output that cannot be written whole (here: past a 1 KB file size limit)
# ends the run with exit 1 and a line, and leaves no cut-off file.
for flag in --screenshot --trace --dump-state; do
  name="output-$flag-too-big"
  begin "$name"
  rc=0
  (trap '' XFSZ; ulimit -f 1; cd "$dir" &&
     timeout 60 "$full_game" --headless --frames 300 "$flag" "$dir/output" >"$dir/out" 2>&1) || rc=$?
  if [ $rc -ge 2 ]; then verdict crash "$name (exit $rc)"
  elif [ $rc = 0 ] || [ -e "$dir/output" ]; then verdict lost "$name (exit $rc)"
  elif ! said "cannot write"; then verdict silent "$name"
  else verdict ok "$name"; fi
done
# One file for the input and an output, or for two outputs, is a usage error.
name=output-same-as-input
begin "$name"
printf '10 RIGHT\n' >"$dir/script.txt"
rc=0
run "$game" --headless --input "$dir/script.txt" --record "$dir/./script.txt" || rc=$?
if [ $rc != 2 ]; then verdict lost "$name (exit $rc)"
elif [ "$(cat "$dir/script.txt")" != "10 RIGHT" ]; then verdict lost "$name"
elif ! said "names the file given to --input"; then verdict silent "$name"
else verdict ok "$name"; fi
name=output-two-outputs
begin "$name"
rc=0
run "$game" --headless --frames 5 --trace "$dir/x" --dump-state "$dir/x" || rc=$?
if [ $rc != 2 ]; then verdict lost "$name (exit $rc)"
elif ! said "names the file given to --trace"; then verdict silent "$name"
else verdict ok "$name"; fi
