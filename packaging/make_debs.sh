#!/usr/bin/env bash
# Makes the two Debian packages of a built tree: morvane (the executable and
# what the desktop needs of it) and morvane-data (pictures, sounds, terrain).
# Two runs over the same build give the same bytes: every file's time is the
# last commit's (SOURCE_DATE_EPOCH), owners are root, modes are fixed and
# dpkg-deb writes the members in name order.
#
#   packaging/make_debs.sh BUILD_DIR OUT_DIR
set -euo pipefail
build=$(realpath "$1")
out=$(realpath -m "$2")
source_dir=$(realpath "$(dirname "$0")/..")
templates=$build/packaging/deb

if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git -C "$source_dir" log -1 --format=%ct 2>/dev/null || true)
  # Outside a clone (a source tarball) the newest source file stands for the commit.
  [ -n "$SOURCE_DATE_EPOCH" ] || SOURCE_DATE_EPOCH=$(find "$source_dir" -path "$build" -prune -o \
    -type f -printf '%T@\n' | sort -n | tail -1 | cut -d. -f1)
fi
export SOURCE_DATE_EPOCH

stage=$out/stage
rm -rf "$stage"
mkdir -p "$stage"
umask 022

# stage PACKAGE COMPONENT: installs the component under stage/PACKAGE/usr and
# adds the package's copyright and changelog.
stage() {
  local root=$stage/$1
  DESTDIR=$root cmake --install "$build" --prefix /usr --component "$2" >/dev/null
  local doc=$root/usr/share/doc/$1
  mkdir -p "$doc"
  cp "$source_dir/packaging/copyright" "$doc/copyright"
  gzip -9 -n < "$templates/changelog" > "$doc/changelog.gz"
}
stage morvane deb_game
stage morvane-data deb_data

# The executable as Debian ships one: no symbols, no compiler notes.
game=$stage/morvane/usr/games/morvane
strip --remove-section=.comment --remove-section=.note --strip-unneeded "$game"

# The libraries the executable links, as package dependencies.
work=$out/shlibdeps
mkdir -p "$work/debian"
: > "$work/debian/control"  # dpkg-shlibdeps wants one, even empty
shlibs=$(cd "$work" && dpkg-shlibdeps -O -e"$game" 2>/dev/null | sed -n 's/^shlibs:Depends=//p')
[ -n "$shlibs" ] || { echo "make_debs: dpkg-shlibdeps found no libraries of $game" >&2; exit 1; }
rm -rf "$work"

# build PACKAGE: writes the control files and OUT/PACKAGE_VERSION_ARCH.deb.
build() {
  local root=$stage/$1
  mkdir -p "$root/DEBIAN"
  local size
  size=$(du -sk --apparent-size --exclude=DEBIAN "$root" | cut -f1)
  sed -e "s/@INSTALLED_SIZE@/$size/" -e "s/@SHLIBS_DEPENDS@/$shlibs/" \
    "$templates/$1.control" > "$root/DEBIAN/control"
  (cd "$root" && find usr -type f -print0 | LC_ALL=C sort -z | xargs -0 md5sum) > "$root/DEBIAN/md5sums"
  find "$root" -type d -exec chmod 0755 {} +
  find "$root" -type f -exec chmod 0644 {} +
  [ "$1" = morvane ] && chmod 0755 "$root/usr/games/morvane"
  find "$root" -exec touch --no-dereference --date="@$SOURCE_DATE_EPOCH" {} +
  dpkg-deb --root-owner-group -Zxz --build "$root" "$out" >/dev/null
}
build morvane
build morvane-data
rm -rf "$stage"
ls "$out"/morvane_*.deb "$out"/morvane-data_*.deb
