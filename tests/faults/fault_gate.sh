#!/usr/bin/env bash
# The fault-injection gate: the real game saves (from a warp, from a game
# continued on the title, and the key configuration) while the shim fails one
# chosen file call, fills the disk or kills the game; after every case the
# slot is checked by its bytes and by loading it with the real game.
#
#   tests/faults/fault_gate.sh GAME SHIM WORK [--full] [--kills N]
#
# Without --full a bounded sweep runs: every kind of call at its first and
# last occurrence, each with one of the three errors in turn, plus the short
# writes, full disks and N distinct kills (50 by default). --full runs every call x
# ENOSPC, EIO, EACCES x every occurrence. FAULT_SEED picks other kill moments;
# FAULT_ONLY=REGEX runs only the cases whose line matches.
#
# Never lost: the newest save or the previous good one loads. Never silent: a
# case that left the slot without the new save said so on stderr.
#
# tests/faults/around_saves.sh adds the cases around the saves: settings.json
# read and written under faults, odd config.dat files, two copies of the game
# on one folder with a slow disk, the environment, damaged assets and outputs.
# tests/faults/ways_out.sh adds the ways a game ends (signals, the display
# lost, a kill after a room entry, a file-size limit, the game over) and the
# lock fooled or missing, in a table of cases and outcomes.
set -euo pipefail
source_game="$(realpath "$1")"
shim="$(realpath "$2")"
work="$3"
full=0
kills=50
shift 3
while (($#)); do
  case "$1" in
    --full) full=1 ;;
    --kills) kills="$2"; shift ;;
    *) echo "unknown option $1"; exit 2 ;;
  esac
  shift
done
seed="${FAULT_SEED:-1}"
rm -rf "$work"
mkdir -p "$work/fixtures" "$work/cases" "$work/loads"
work="$(realpath "$work")"
# The game binary with its terrain but without pictures and sounds (a missing
# one draws or plays nothing): the save path is the same, and a run takes a
# fraction of the time.
mkdir -p "$work/game"
cp "$source_game" "$work/game/"
cp -r "$(dirname "$source_game")/data" "$work/game/"
game="$work/game/$(basename "$source_game")"
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy

# ---- The runs ----
kinds="open read write fsync close rename unlink"
errors="ENOSPC EIO EACCES"
# Presses of the title: any key, GAME MODE, FILE1 (continue), and a fourth
# that picks NORMAL if FILE1 was offered as a new game.
title_presses="300 B2\n301 -\n304 B2\n305 -\n308 B2\n309 -\n312 B2\n313 -\n"
printf "$title_presses" >"$work/title.txt"
printf "300 B2\n301 -\n304 B2\n305 -\n308 B2\n309 -\n" >"$work/load.txt"
# KEY CONFIG, attack on button N, down to "save and exit", decide.
keys_script() {
  printf "300 B2\n301 -\n304 DOWN\n305 -\n308 B2\n309 -\n312 B%s\n313 -\n" "$1"
  printf "316 DOWN\n317 -\n320 DOWN\n321 -\n324 DOWN\n325 -\n328 DOWN\n329 -\n332 B2\n333 -\n"
}
keys_script 4 >"$work/keys.txt"
keys_script 5 >"$work/keys_old.txt"

# run_path PATH DIR: the save of one path into DIR (stdout and stderr to DIR/out).
run_path() {
  case "$1" in
    warp) "$game" --headless --warp 10,2000,300,320 --difficulty 3 --slot 1 --frames 258 \
            --save-dir "$2" ;;
    title) "$game" --headless --input "$work/title.txt" --frames 330 --save-dir "$2" ;;
    keys) "$game" --headless --input "$work/keys.txt" --frames 340 --save-dir "$2" ;;
  esac
}

# The room that slot 1 of DIR continues in (0: none), by the real game. The
# answer depends only on the files the load reads, so it is kept per content.
loaded_room() {
  local key="" name
  for name in file1.dat file1.dat.bak config.dat; do
    if [ -e "$1/$name" ]; then
      key+=$(md5sum <"$1/$name" | cut -c1-32)
    else
      key+=none
    fi
  done
  local known="$work/loads/$(md5sum <<<"$key" | cut -c1-32)"
  if [ ! -f "$known" ]; then
    local dump="$1/../load.json" room title
    if "$game" --headless --input "$work/load.txt" --frames 330 --save-dir "$1" \
         --dump-state "$dump" >/dev/null 2>&1; then
      room=$(sed -n 's/^  "currentRoom": \([0-9]*\).*/\1/p' "$dump")
      title=$(sed -n 's/^  "titleState": \([0-9]*\).*/\1/p' "$dump")
      # Still on the file list or the difficulty list: nothing was continued.
      if [ "$title" = 1 ] || [ "$title" = 2 ]; then room=0; fi
    else
      room=crash
    fi
    echo "$room" >"$known.$$" && mv "$known.$$" "$known"
  fi
  cat "$known"
}

# ---- Fixtures: a slot with a save, and one with a save and a backup ----
fix="$work/fixtures"
mkdir -p "$fix/save" "$fix/backup" "$fix/keys"
"$game" --headless --warp 3,2100,300,320 --slot 1 --frames 258 --save-dir "$fix/backup" >/dev/null
"$game" --headless --warp 5,1920,250,200 --slot 1 --frames 258 --save-dir "$fix/save" >/dev/null
mv "$fix/backup/file1.dat" "$fix/backup/file1.dat.bak"
cp "$fix/save/file1.dat" "$fix/save/start1.dat" "$fix/backup/"
"$game" --headless --input "$work/keys_old.txt" --frames 340 --save-dir "$fix/keys" >/dev/null
old_room=5

# The new bytes each path writes when nothing fails.
for path in warp title keys; do
  for fixture in save backup; do
    [ "$path" = keys ] && fixture=keys
    dir="$work/clean-$path-$fixture/saves"
    mkdir -p "$dir"
    cp -r "$fix/$fixture/." "$dir/"
    FAULT_DIR="$dir" FAULT_COUNTS="$work/counts-$path-$fixture" LD_PRELOAD="$shim" \
      run_path "$path" "$dir" >/dev/null
    [ "$path" = keys ] && cp "$dir/config.dat" "$work/new-keys" && break
    cp "$dir/file1.dat" "$work/new-$path"
  done
done
new_room_warp=10
new_room_title=$old_room

# ---- One case ----
# run_case PATH FIXTURE CALL ERRNO K MODE: prints "ok|lost|silent|crash DESCRIPTION".
run_case() {
  local path=$1 fixture=$2 call=$3 err=$4 k=$5 mode=$6
  local name="$path-$fixture-$call-$err-$k-$mode"
  local dir="$work/cases/$name/saves"
  mkdir -p "$dir"
  cp -r "$fix/$fixture/." "$dir/"
  local rc=0
  FAULT_DIR="$dir" FAULT_CALL="$call" FAULT_AT="$k" FAULT_ERRNO="$err" FAULT_MODE="$mode" \
    LD_PRELOAD="$shim" run_path "$path" "$dir" >"$dir/../out" 2>&1 || rc=$?
  if [ "$mode" = kill ]; then
    [ "$rc" = 0 ] || [ "$rc" = 137 ] || { echo "crash $name (exit $rc)"; return; }
  elif [ "$rc" = 1 ] && grep -q '^morvane: the save folder .* is not used' "$dir/../out"; then
    :  # the folder's lock could not be taken: the game said so and did not start
  elif [ "$rc" != 0 ]; then
    echo "crash $name (exit $rc)"
    return
  fi
  local reported=0
  grep -qE '^morvane: .*(cannot|not saved|not written|not replaced|without it)' "$dir/../out" &&
    reported=1
  local has_new=0 verdict=ok
  if [ "$path" = keys ]; then
    cmp -s "$dir/config.dat" "$work/new-keys" && has_new=1
    if [ $has_new = 0 ] && ! cmp -s "$dir/config.dat" "$fix/keys/config.dat"; then
      verdict=lost
    fi
  else
    cmp -s "$dir/file1.dat" "$work/new-$path" && has_new=1
    local room new_room
    room=$(loaded_room "$dir")
    [ "$path" = warp ] && new_room=$new_room_warp || new_room=$new_room_title
    if [ "$room" = crash ]; then
      verdict=crash
    elif [ "$room" != "$new_room" ] && [ "$room" != "$old_room" ]; then
      verdict=lost
    elif [ $has_new = 1 ] && [ "$room" != "$new_room" ]; then
      verdict=lost  # the new bytes are there but another save loads
    fi
  fi
  if [ $verdict = ok ] && [ $has_new = 0 ] && [ $reported = 0 ] && [ "$mode" != kill ]; then
    verdict=silent
  fi
  echo "$verdict $name"
  [ $verdict = ok ] && rm -rf "$work/cases/$name"
  return 0
}
export -f run_case run_path loaded_room
export game shim work fix old_room new_room_warp new_room_title

# ---- The cases ----
count_of() { sed -n "s/^$2 //p" "$work/counts-$1"; }
cases="$work/cases.txt"
: >"$cases"
turn=0
for path in warp title keys; do
  for fixture in save backup; do
    [ "$path" = keys ] && fixture=keys
    counts="$path-$fixture"
    for call in $kinds; do
      n=$(count_of "$counts" "$call")
      for k in $(seq 1 "$n"); do
        if ((full)); then
          for err in $errors; do echo "$path $fixture $call $err $k once" >>"$cases"; done
        elif ((k == 1 || k == n)); then
          set -- $errors
          shift $((turn % 3))
          echo "$path $fixture $call $1 $k once" >>"$cases"
          turn=$((turn + 1))
        fi
        if [ "$call" = write ]; then
          echo "$path $fixture write ENOSPC $k short" >>"$cases"
          echo "$path $fixture write ENOSPC $k full" >>"$cases"
        fi
      done
    done
    [ "$path" = keys ] && break
  done
done
# Kills at random calls of the save path (any kind), from a seeded generator,
# N distinct ones (or every one there is).
RANDOM=$seed
declare -A drawn=()
attempts=0
while ((${#drawn[@]} < kills && attempts < kills * 20)); do
  attempts=$((attempts + 1))
  set -- warp title keys
  shift $((RANDOM % 3))
  path=$1
  fixture=save
  ((RANDOM % 2)) && fixture=backup
  [ "$path" = keys ] && fixture=keys
  total=$(awk '{ s += $2 } END { print s }' "$work/counts-$path-$fixture")
  drawn["$path $fixture any EIO $((1 + RANDOM % total)) kill"]=1
done
((${#drawn[@]})) && printf '%s\n' "${!drawn[@]}" >>"$cases"
# FAULT_ONLY=REGEX keeps the matching cases ("warp save write"), to repeat one.
if [ -n "${FAULT_ONLY:-}" ]; then
  grep -E "$FAULT_ONLY" "$cases" >"$cases.only" || true
  mv "$cases.only" "$cases"
fi
start=$(date +%s)
results="$work/results.txt"
xargs -r -P "$(nproc)" -L 1 bash -c 'run_case "$@"' _ <"$cases" >"$results"
# Around the save core: settings.json, config.dat, two copies on one folder,
# the environment, damaged assets, outputs (FAULT_ONLY filters these too).
if [ -z "${FAULT_ONLY:-}" ] || grep -qE "$FAULT_ONLY" <<<"settings config two-copies env asset output"; then
  "$(dirname "$0")/around_saves.sh" "$game" "$shim" "$work" "$(dirname "$source_game")" |
    { if [ -n "${FAULT_ONLY:-}" ]; then grep -E "$FAULT_ONLY" || true; else cat; fi; } >>"$results"
fi
# The ways out and the lock (FAULT_ONLY filters these too).
if [ -z "${FAULT_ONLY:-}" ] || grep -qE "$FAULT_ONLY" <<<"end lock"; then
  "$(dirname "$0")/ways_out.sh" "$game" "$shim" "$work" |
    { if [ -n "${FAULT_ONLY:-}" ]; then grep -E "$FAULT_ONLY" || true; else cat; fi; } >>"$results"
fi
seconds=$(($(date +%s) - start))

# Real permissions: the saves belong to root with mode 600 (as after running
# the game once with sudo) and the game runs as another user. Nothing may be
# moved or overwritten, the slot must not be offered as a new game, and the
# reason must be said. Only root can set this up.
if [ "$(id -u)" = 0 ] && command -v setpriv >/dev/null; then
  perm="$(mktemp -d /tmp/morvane-perm-XXXXXX)"
  cp -r "$work/game" "$perm/game"
  mkdir "$perm/saves"
  cp "$fix/backup/file1.dat" "$fix/backup/file1.dat.bak" "$perm/saves/"
  cp "$work/title.txt" "$perm/"
  chmod 600 "$perm/saves/file1.dat" "$perm/saves/file1.dat.bak"
  chmod 777 "$perm/saves"
  chmod 755 "$perm" "$perm/game"
  chmod 644 "$perm/title.txt"
  rc=0
  setpriv --reuid=65534 --regid=65534 --clear-groups \
    "$perm/game/$(basename "$game")" --headless --input "$perm/title.txt" --frames 330 \
    --save-dir "$perm/saves" >"$perm/out" 2>&1 || rc=$?
  verdict=ok
  if [ "$rc" != 0 ]; then
    verdict=crash
  elif ! cmp -s "$perm/saves/file1.dat" "$fix/backup/file1.dat" ||
       ! cmp -s "$perm/saves/file1.dat.bak" "$fix/backup/file1.dat.bak" ||
       [ -n "$(find "$perm/saves" -name '*.damaged*')" ]; then
    verdict=lost
  elif ! grep -q 'cannot read' "$perm/out"; then
    verdict=silent
  fi
  echo "$verdict permissions-root-owned-saves" >>"$results"
  [ $verdict = ok ] || { echo "---- permissions-root-owned-saves"; cat "$perm/out"; }
  rm -rf "$perm"
fi

total=$(wc -l <"$results")
lost=$(grep -c '^lost' "$results" || true)
silent=$(grep -c '^silent' "$results" || true)
crashed=$(grep -c '^crash' "$results" || true)
killed=$(grep -c -- '-kill$' "$results" || true)
around=$(grep -cE ' (settings|config|two-copies|env|asset|output)-' "$results" || true)
ways=$(grep -cE ' (end|lock)-' "$results" || true)
echo "fault gate: $total cases ($killed kills, $around around the saves, $ways ways out and locks), $lost lost, $silent silent, $crashed crashed, in $seconds s"
if ((lost + silent + crashed)); then
  grep -v '^ok' "$results" | head -n 40
  for failed in $(grep -v '^ok' "$results" | awk '{ print $2 }' | head -n 5); do
    echo "---- $failed"
    cat "$work/cases/$failed/out"
  done
  exit 1
fi
rm -rf "$work/cases"
