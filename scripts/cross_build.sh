# Sourced by the cross builds (Windows, web): the libraries Debian does not
# ship for those targets are built from Debian's own source packages into a
# cache outside the clone, keyed by the source versions; the generated data
# and the host tools come from the native build.
#
#   ensure_deb_src              a deb-src twin of the machine's apt entries
#   source_version PACKAGE      the source version a binary package comes from
#   unpack NAME                 source package NAME at ${sources[NAME]} in $deps/src
#   step NAME COMMAND...        runs COMMAND once per cache ($deps/built-NAME)
#   choose_cache KIND KEY       fills `sources` with the libraries' source
#                               versions and sets `deps` and `prefix` to
#                               ~/.cache/morvane/KIND-KEY_<versions>
#                               (MORVANE_CACHE overrides ~/.cache/morvane)
#   libraries_ready TARGET      runs the caller's build_deps once per cache and
#                               says where the libraries are
#   host_build_ready            the native build's tools and data, made or updated

# A deb-src twin of every configured binary entry, in a file of our own; the
# archive's address is the machine's own, never one written here.
ensure_deb_src() {
  if grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    return
  fi
  local made=/etc/apt/sources.list.d/morvane-deb-src.sources
  local text=""
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -e "$file" ] || continue
    text+=$(sed -E 's/^Types:.*$/Types: deb-src/' "$file")$'\n\n'
  done
  if [ -s /etc/apt/sources.list ]; then
    local list
    list=$(sed -nE 's/^deb (.*)$/deb-src \1/p' /etc/apt/sources.list)
    [ -n "$list" ] && echo "$list" | $sudo tee /etc/apt/sources.list.d/morvane-deb-src.list >/dev/null
  fi
  [ -n "$text" ] && printf '%s' "$text" | $sudo tee "$made" >/dev/null
  $sudo apt-get update
}

# The source version of the library a -dev package comes from.
source_version() {
  apt-cache policy "$1" | sed -nE 's/^ *Candidate: *//p' | sed -E 's/\+b[0-9]+$//'
}

# Unpacks source package NAME at its version into $deps/src and prints the folder.
unpack() {
  local name=$1 version=${sources[$1]}
  local upstream=${version#*:}
  upstream=${upstream%-*}
  local folder=$deps/src/$name-${upstream%+dfsg}
  if [ ! -d "$folder" ]; then
    mkdir -p "$deps/src"
    (cd "$deps/src" && apt-get source -qq "$name=$version" >&2)
    # apt names the folder after the upstream version without +dfsg
    local made
    made=$(find "$deps/src" -maxdepth 1 -type d -name "$name-${upstream%+dfsg}*" | head -n1)
    [ -d "$made" ] || { echo "apt-get source $name gave no folder" >&2; exit 1; }
    [ "$made" = "$folder" ] || mv "$made" "$folder"
  fi
  echo "$folder"
}

# Builds one library unless an earlier run did: step NAME COMMAND...
step() {
  local name=$1 started=$SECONDS
  shift
  [ -e "$deps/built-$name" ] && return
  echo "  $name"
  "$@"
  echo "$((SECONDS - started))" >"$deps/built-$name"
}

# The libraries both cross builds take, by source package, and the -dev
# package whose version names that source.
declare -A sources=()
library_packages=(libsdl2:libsdl2-dev libsdl2-mixer:libsdl2-mixer-dev libsdl2-ttf:libsdl2-ttf-dev
  libsdl2-image:libsdl2-image-dev freetype:libfreetype-dev)

# The cache folder for one target, keyed by the libraries' source versions.
choose_cache() {
  local kind=$1 key=$2 pair name
  for pair in "${library_packages[@]}"; do
    name=${pair%%:*}
    sources[$name]=$(source_version "${pair##*:}")
    [ -n "${sources[$name]}" ] || { echo "no source version for $name" >&2; exit 1; }
    key+="_${name}-${sources[$name]}"
  done
  deps=${MORVANE_CACHE:-$HOME/.cache/morvane}/$kind-${key//[^A-Za-z0-9._+-]/_}
  prefix=$deps/prefix
}

# The caller's build_deps (a list of steps), once per cache.
libraries_ready() {
  local target=$1
  if [ ! -e "$deps/done" ]; then
    echo "Building the $target libraries into $deps (once per version)"
    mkdir -p "$prefix"
    build_deps
    cat "$deps"/built-* | awk '{ s += $1 } END { print s }' >"$deps/build-seconds"
    touch "$deps/done"
  fi
  echo "${target^} libraries: $deps (built in $(cat "$deps/build-seconds") s)"
}

# The native build in build/: made from nothing when missing, else its tools
# and generated data brought up to date.
host_build_ready() {
  if [ -x build/tools/levelgen/levelgen ] && [ -e build/game/data/1.col ]; then
    cmake --build build -j"$(nproc)" --target levelgen pictures sounds terrain_files
  else
    scripts/setup.sh
  fi
}
