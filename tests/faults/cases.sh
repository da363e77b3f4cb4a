# The moves every case script of the fault gate shares; sourced after the
# script has set `cases`, the folder its cases are kept in.

# begin NAME: a fresh folder for the case, with an empty saves/ in it.
begin() {
  dir="$cases/$1"
  rm -rf "$dir"
  mkdir -p "$dir/saves"
}
# verdict WORD NAME: prints the verdict; a passed case leaves nothing behind.
verdict() {
  echo "$1 $2"
  [ "$1" = ok ] && rm -rf "${cases:?}/$2"
  return 0
}
# said PATTERN: whether the case's output says it.
said() { grep -qE "$1" "$dir/out"; }
