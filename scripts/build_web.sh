#!/usr/bin/env bash
# Builds the game for web browsers (WebAssembly) on Debian 12 with Debian's
# emscripten and writes build-web/: index.html, app.js, morvane.js,
# morvane.wasm and morvane.data, the service worker sw.js, the manifest and
# icons, each also gzipped for the server (scripts/serve_web.sh). The page
# asks for its files under the build's version (morvane.wasm?v=VERSION, the
# version a digest of their contents, in version.txt), so that a browser
# never mixes two builds.
#
# Debian's emscripten builds its own SDL ports only from the network, so
# SDL2, SDL2_mixer (WAV, and Ogg Vorbis through its built-in decoder),
# SDL2_ttf with freetype and SDL2_image (PNG) are built from Debian's own
# source packages into a cache outside the clone, keyed by the source
# versions and emscripten's: ~/.cache/morvane/web-<versions>/
# (MORVANE_CACHE overrides ~/.cache/morvane). The generated data and the host
# tools come from the native build in build/, made first when it is not there.
#
#   scripts/build_web.sh            the page
#   scripts/build_web.sh --deps     only the libraries (prints their folder)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
jobs=$(nproc)
# Raise when the way the libraries are built changes, so old caches are not used.
recipe=1

source scripts/packages.sh
install_missing emscripten dpkg-dev make cmake pkg-config gzip ccache \
  fonts-vlgothic nlohmann-json3-dev libcli11-dev

# emcc runs its JavaScript tools with the node on the PATH; one that is not
# Debian's finds Debian's modules (acorn) only when told where they are.
export NODE_PATH=/usr/share/nodejs:/usr/lib/nodejs${NODE_PATH:+:$NODE_PATH}

# --- Debian's source packages -------------------------------------------------
source scripts/cross_build.sh
ensure_deb_src

choose_cache web "r${recipe}_emscripten-$(source_version emscripten)"

# Runs a CMake build of FOLDER for the web into the prefix: static libraries,
# found by later builds in the prefix.
cmake_build() {
  local folder=$1
  shift
  (cd "$folder" && rm -rf build-web &&
    emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
      -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
      -DCMAKE_FIND_ROOT_PATH="$prefix" "$@" >configure.log &&
    cmake --build build-web -j"$jobs" >make.log && cmake --install build-web >install.log)
}

build_deps() {
  # SDL2 without threads (the page runs the game on its one thread).
  step sdl2 cmake_build "$(unpack libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_THREADS=OFF \
    -DSDL_TEST=OFF

  step freetype cmake_build "$(unpack freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON

  step sdl2-ttf cmake_build "$(unpack libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
    -DSDL2TTF_SAMPLES=OFF

  # WAV, and Ogg Vorbis by the decoder SDL2_mixer carries (the page's music).
  step sdl2-mixer cmake_build "$(unpack libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB \
    -DSDL2MIXER_WAVE=ON

  step sdl2-image cmake_build "$(unpack libsdl2-image)" -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=ON \
    -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
    -DSDL2IMAGE_WEBP=OFF
}

libraries_ready web
if [ "${1:-}" = "--deps" ]; then
  exit 0
fi

# --- the native build: host tools and the generated data -------------------------
host_build_ready

# --- the page's data -------------------------------------------------------------
# The game folder's files as they are and the font the page cannot find on
# the system; the music (Ogg Vorbis) goes beside the page instead, fetched by
# the game when a track is first needed.
out=$root/build-web
data=$out/data  # packed into morvane.data
mkdir -p "$data/fonts"
rm -rf "${data:?}/bgm"
for folder in bmap bmp se data icon; do
  rm -rf "${data:?}/$folder"
  cp -r "build/game/$folder" "$data/"
done
cp /usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf "$data/fonts/"

# --- the game for the web --------------------------------------------------------
# The header-only libraries the game takes from Debian, beside the others.
mkdir -p "$prefix/include"
cp -r /usr/include/nlohmann /usr/include/CLI "$prefix/include/"
cross=$out/cmake
# ccache keeps a fresh clone's build short (the test command builds the page
# every time).
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
started=$SECONDS
emcmake cmake -S . -B "$cross" -DCMAKE_BUILD_TYPE=Release -DMORVANE_WEB_PREFIX="$prefix" \
  -DMORVANE_WEB_DATA="$data" -DMORVANE_HOST_BUILD="$root/build" "${launcher[@]}" >/dev/null
cmake --build "$cross" -j"$jobs" --target morvane
echo "Game built for the web in $((SECONDS - started)) s"

# --- the page --------------------------------------------------------------------
page=$out
rm -rf "$page/licences" "$page/bgm"
mkdir -p "$page/licences"
cp -r build/game/bgm "$page/bgm"
cp "$cross/game/morvane.html" "$page/index.html"
cp "$cross/game/morvane.js" "$cross/game/morvane.wasm" "$cross/game/morvane.data" "$page/"
cp web/app.js web/sw.js web/morvane.webmanifest "$page/"
for size in 32 128 256; do
  cp "build/game/icon/morvane-$size.png" "$page/icon-$size.png"
done
# The version: a digest of everything the page loads (the music too, fetched
# under the same version when first needed), written into the page, app.js
# and the service worker (with the files it keeps for offline play).
versioned=(app.js morvane.js morvane.wasm morvane.data)
unversioned=(./ morvane.webmanifest icon-32.png icon-128.png icon-256.png)
version=$(cd "$page" && cat index.html sw.js "${versioned[@]}" "${unversioned[@]:1}" bgm/*.ogg | sha256sum | cut -c1-16)
files=$(printf "'%s', " "${unversioned[@]}" "${versioned[@]/%/?v=$version}")
sed -i -e "s/@VERSION@/$version/g" -e "s|src=\"morvane.js\"|src=\"morvane.js?v=$version\"|" \
  "$page/index.html" "$page/app.js"
grep -q "morvane.js?v=$version" "$page/index.html" || { echo "the page names no versioned morvane.js" >&2; exit 1; }
sed -i -e "s/@VERSION@/$version/g" -e "s|@FILES@|${files%, }|" "$page/sw.js"
echo "$version" >"$page/version.txt"
cp LICENSE "$page/licences/morvane.txt"
cp packaging/copyright "$page/licences/morvane-copyright.txt"
for name_version in libsdl2:SDL2 libsdl2-mixer:SDL2_mixer libsdl2-ttf:SDL2_ttf libsdl2-image:SDL2_image; do
  package=${name_version%%:*}
  folder=$(unpack "$package")
  cp "$folder/LICENSE.txt" "$page/licences/${name_version##*:}.txt"
done
cp "$(unpack freetype)/docs/FTL.TXT" "$page/licences/freetype-FTL.txt"
cp /usr/share/doc/fonts-vlgothic/copyright "$page/licences/VL-Gothic.txt"
cp /usr/share/doc/emscripten/copyright "$page/licences/emscripten-runtime.txt"
# Served gzipped (scripts/serve_web.sh): the compressed twin of each file.
served=(index.html app.js morvane.js morvane.wasm morvane.data sw.js morvane.webmanifest)
for file in "${served[@]}"; do
  gzip -9 -n -k -f "$page/$file"
done
transfer=$(cd "$page" && cat "${served[@]/%/.gz}" | wc -c)
unpacked=$(cd "$page" && cat "${served[@]}" | wc -c)
music=$(cat "$page"/bgm/*.ogg | wc -c)
echo "Wrote $page (served gzipped: $transfer bytes; unpacked $unpacked bytes;" \
  "the music beside it, fetched track by track when needed: $music bytes)"
