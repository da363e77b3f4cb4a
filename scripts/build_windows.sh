#!/usr/bin/env bash
# Builds the game for 64-bit Windows on Debian 12 and writes
# build-windows/morvane-VERSION-windows-x64.zip and the installer
# build-windows/morvane-VERSION-windows-x64-setup.exe.
#
# Debian ships no mingw builds of SDL2, SDL2_mixer, SDL2_ttf, SDL2_image or
# freetype, so they are built from Debian's own source packages (apt-get
# source, through a deb-src entry copied from the machine's apt sources) into
# a cache outside the clone, keyed by the source versions:
# ~/.cache/morvane/win64-<versions>/ (MORVANE_CACHE overrides ~/.cache/morvane).
# The generated data and the host tools come from the native build in build/,
# which is made first when it is not there.
#
#   scripts/build_windows.sh            the zip and the installer
#   scripts/build_windows.sh --deps     only the libraries (prints their folder)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
triple=x86_64-w64-mingw32
jobs=$(nproc)
# Raise when the way the libraries are built changes, so old caches are not used.
recipe=2

source scripts/packages.sh

# --- tools ------------------------------------------------------------------
packages=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  mingw-w64-x86-64-dev dpkg-dev make cmake pkg-config zip nsis fonts-vlgothic
  nlohmann-json3-dev libcli11-dev)
install_missing "${packages[@]}"

# --- Debian's source packages -------------------------------------------------
source scripts/cross_build.sh
ensure_deb_src

choose_cache win64 "r${recipe}"

export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig
unset PKG_CONFIG_PATH
cross_env=(CC="$triple-gcc-posix" CXX="$triple-g++-posix" AR="$triple-ar"
  RANLIB="$triple-ranlib" RC="$triple-windres" WINDRES="$triple-windres"
  STRIP="$triple-strip" PKG_CONFIG_LIBDIR="$PKG_CONFIG_LIBDIR")

# Runs an autotools build of FOLDER for Windows into the prefix.
autotools_build() {
  local folder=$1
  shift
  (cd "$folder" && rm -rf build-win64 && mkdir build-win64 && cd build-win64 &&
    env "${cross_env[@]}" ../configure --host="$triple" --prefix="$prefix" \
      --disable-static --enable-shared "$@" >configure.log &&
    make -j"$jobs" >make.log && make install >install.log)
}

# Runs a CMake build of FOLDER for Windows into the prefix.
cmake_build() {
  local folder=$1
  shift
  (cd "$folder" && rm -rf build-win64 &&
    cmake -S . -B build-win64 -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
      -DMORVANE_WIN64_PREFIX="$prefix" -DCMAKE_INSTALL_PREFIX="$prefix" "$@" >configure.log &&
    cmake --build build-win64 -j"$jobs" >make.log && cmake --install build-win64 >install.log)
}

build_deps() {
  # SDL2: shared only, with its default Windows back ends.
  step sdl2 autotools_build "$(unpack libsdl2)"

  # freetype without its optional libraries (by CMake: its configure wants
  # documents Debian's source leaves out).
  step freetype cmake_build "$(unpack freetype)" -DBUILD_SHARED_LIBS=ON -DFT_DISABLE_ZLIB=ON \
    -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON

  # The satellite libraries by CMake (Debian's sources hold no configure).
  # SDL2_ttf over that freetype, without harfbuzz.
  step sdl2-ttf cmake_build "$(unpack libsdl2-ttf)" -DBUILD_SHARED_LIBS=ON \
    -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF

  # SDL2_mixer with WAV, and Ogg Vorbis by the decoder it carries (the music).
  step sdl2-mixer cmake_build "$(unpack libsdl2-mixer)" -DBUILD_SHARED_LIBS=ON \
    -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF \
    -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
    -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON

  # SDL2_image with PNG through its built-in reader (stb_image) and writer.
  step sdl2-image cmake_build "$(unpack libsdl2-image)" -DBUILD_SHARED_LIBS=ON \
    -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_BACKEND_STB=ON \
    -DSDL2IMAGE_BACKEND_WIC=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=ON -DSDL2IMAGE_JPG=OFF \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF

  # The header-only libraries the game takes from Debian, beside them.
  cp -r /usr/include/nlohmann "$prefix/include/"
  [ -d /usr/include/CLI ] && cp -r /usr/include/CLI "$prefix/include/"
}

libraries_ready Windows
if [ "${1:-}" = "--deps" ]; then
  exit 0
fi

# --- the native build: host tools and the generated data -------------------------
host_build_ready

# --- the game for Windows ------------------------------------------------------
version=$(sed -nE 's/^project\(morvane VERSION ([0-9.]+).*/\1/p' CMakeLists.txt)
out=$root/build-windows
cross=$out/build
mkdir -p "$cross"

# The .ico holds the PNG pictures assetgen draws, each as it is.
make_ico() {
  local ico=$1
  shift
  le16() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $(($1 >> 8 & 255)))"; }
  le32() { le16 $(($1 & 65535)); le16 $(($1 >> 16 & 65535)); }
  local offset=$((6 + 16 * $#))
  {
    printf '\x00\x00\x01\x00'
    le16 $#
    for png in "$@"; do
      local size side
      size=$(stat -c %s "$png")
      side=$(basename "$png" .png)
      side=${side##*-}
      [ "$side" -ge 256 ] && side=0  # 0 stands for 256
      printf "\\x$(printf %02x "$side")\\x$(printf %02x "$side")\\x00\\x00"
      le16 1
      le16 32
      le32 "$size"
      le32 "$offset"
      offset=$((offset + size))
    done
    cat "$@"
  } >"$ico"
}
icons=()
for side in 32 48 64 128 256; do icons+=("$root/build/game/icon/morvane-$side.png"); done
make_ico "$cross/morvane.ico" "${icons[@]}"

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
started=$SECONDS
cmake -S . -B "$cross" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DMORVANE_WIN64_PREFIX="$prefix" -DMORVANE_HOST_BUILD="$root/build" \
  -DMORVANE_ICON="$cross/morvane.ico" "${launcher[@]}" >/dev/null
cmake --build "$cross" -j"$jobs" --target morvane
echo "Game built for Windows in $((SECONDS - started)) s"

# --- the package -----------------------------------------------------------------
name=morvane-$version-windows-x64
stage=$out/$name
rm -rf "$stage"
mkdir -p "$stage/fonts" "$stage/licences"
cp "$cross/game/morvane.exe" "$stage/"
"$triple-strip" "$stage/morvane.exe"

# Every DLL the executable needs, found among the libraries and mingw's runtime,
# and the DLLs those need in turn; the system's own are left to Windows.
dll_folders=("$prefix/bin" /usr/lib/gcc/$triple/*-posix /usr/$triple/lib)
pending=("$stage/morvane.exe")
while ((${#pending[@]})); do
  file=${pending[0]}
  pending=("${pending[@]:1}")
  for dll in $("$triple-objdump" -p "$file" | sed -nE 's/^\s*DLL Name: (.*)$/\1/p'); do
    [ -e "$stage/$dll" ] && continue
    for folder in "${dll_folders[@]}"; do
      if [ -e "$folder/$dll" ]; then
        cp "$folder/$dll" "$stage/"
        "$triple-strip" --strip-unneeded "$stage/$dll"
        pending+=("$stage/$dll")
        break
      fi
    done
  done
done

for folder in bmap bmp se bgm data icon; do
  cp -r "$root/build/game/$folder" "$stage/"
done
cp /usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf "$stage/fonts/"

# Licences: the game's, each library's (upstream text and Debian's summary),
# the font's and mingw's runtime.
[ -e LICENSE ] && cp LICENSE "$stage/licences/morvane.txt"
cp packaging/copyright "$stage/licences/morvane-copyright.txt"  # with the notices of borrowed methods
for name_version in libsdl2:SDL2 libsdl2-mixer:SDL2_mixer libsdl2-ttf:SDL2_ttf libsdl2-image:SDL2_image; do
  package=${name_version%%:*}
  library=${name_version##*:}
  folder=$(unpack "$package")
  cp "$folder/LICENSE.txt" "$stage/licences/$library.txt"
  cp "$folder/debian/copyright" "$stage/licences/$library-debian-copyright.txt"
done
folder=$(unpack freetype)
cp "$folder/docs/FTL.TXT" "$stage/licences/freetype-FTL.txt"
cp "$folder/debian/copyright" "$stage/licences/freetype-debian-copyright.txt"
cp /usr/share/doc/fonts-vlgothic/copyright "$stage/licences/VL-Gothic.txt"
cp /usr/share/doc/gcc-mingw-w64-base/copyright "$stage/licences/gcc-runtime.txt"
cp /usr/share/doc/mingw-w64-common/copyright "$stage/licences/mingw-w64-winpthreads.txt"
sed "s/@VERSION@/$version/g" packaging/windows/README.txt.in | sed 's/$/\r/' >"$stage/README.txt"

rm -f "$out/$name.zip"
(cd "$out" && zip -qr -9 "$name.zip" "$name")
echo "Wrote $out/$name.zip ($(stat -c %s "$out/$name.zip") bytes; unpacked $(du -sb "$stage" | cut -f1) bytes)"

# --- the installer -----------------------------------------------------------------
# makensis gets the stage's files as two lists: what to install, folder by
# folder, and what the uninstaller removes, deepest first, so that it removes
# nothing else (saves a player keeps beside the game stay).
install_list=$out/installer-files.nsh
remove_list=$out/installer-remove.nsh
: >"$install_list"
: >"$remove_list"
while IFS= read -r folder; do
  relative=${folder#"$stage"}
  echo "SetOutPath \"\$INSTDIR${relative//\//\\}\"" >>"$install_list"
  find "$folder" -maxdepth 1 -type f | LC_ALL=C sort | while IFS= read -r file; do
    echo "File \"$file\"" >>"$install_list"
    relative_file=${file#"$stage"}
    echo "Delete \"\$INSTDIR${relative_file//\//\\}\"" >>"$remove_list"
  done
done < <(find "$stage" -type d | LC_ALL=C sort)
find "$stage" -mindepth 1 -type d | LC_ALL=C sort -r | while IFS= read -r folder; do
  relative=${folder#"$stage"}
  echo "RMDir \"\$INSTDIR${relative//\//\\}\"" >>"$remove_list"
done
echo 'SetOutPath "$INSTDIR"' >>"$install_list"
setup=$out/$name-setup.exe
started=$SECONDS
makensis -V2 -DVERSION="$version" -DSTAGE="$stage" -DOUTFILE="$setup" -DICON="$cross/morvane.ico" \
  -DSIZE_KB="$(du -sk "$stage" | cut -f1)" -DFILES="$install_list" -DREMOVE="$remove_list" \
  packaging/windows/morvane.nsi
echo "Wrote $setup ($(stat -c %s "$setup") bytes, in $((SECONDS - started)) s)"
