#!/usr/bin/env bash
# Builds the libraries of the browser build (zlib, libpng, SDL2, freetype, SDL2_ttf, SDL2_image,
# SDL2_mixer, Box2D, nlohmann-json; GoogleTest for its table tests) with emscripten from Debian's
# own source packages, once, into a prefix under the user's cache folder. Prints the prefix on
# its last line.
#   tools/web/build_web_libs.sh [PREFIX]
# One prefix per toolchain version; each library in it is marked done with the options it was
# built with (prefix/.built/PACKAGE), so a changed or added library is the only one built again.
set -euo pipefail
JOBS=${JOBS:-$(nproc)}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}  # Debian's emscripten finds its modules here

say() { printf '[web-libs] %s\n' "$*" >&2; }

key=$(emcc --version | sed -n 1p | sha256sum | cut -c1-12)
prefix=${1:-${XDG_CACHE_HOME:-$HOME/.cache}/playtown/web-libs-$key}
mkdir -p "$prefix/.built"
work=$(mktemp -d "${TMPDIR:-/tmp}/playtown-web-libs.XXXXXX")
trap 'rm -rf "$work"' EXIT

# True when PACKAGE was built with exactly these options (the words after it).
built() {
  local package=$1
  shift
  [ -f "$prefix/.built/$package" ] && [ "$(cat "$prefix/.built/$package")" = "$*" ]
}
mark() {
  local package=$1
  shift
  printf '%s' "$*" >"$prefix/.built/$package"
}

# The newest version of a source package the archive still serves (a security mirror can lag
# behind its index), unpacked into $work/<package>; echoes that folder.
fetch() {
  local package=$1 version dir
  for version in $(apt-cache showsrc "$package" | sed -n 's/^Version: //p' | sort -Vr -u); do
    dir="$work/$package"
    mkdir -p "$dir"
    if (cd "$dir" && apt-get source -qq "$package=$version" >/dev/null 2>&1); then
      find "$dir" -mindepth 1 -maxdepth 1 -type d | head -n 1
      return 0
    fi
    rm -rf "$dir"
  done
  say "cannot fetch the source package $package"
  return 1
}

build() {  # package, cmake options...
  local package=$1 src
  shift
  built "$package" "$@" && return 0
  local start=$SECONDS
  src=$(fetch "$package")
  emcmake cmake -S "$src" -B "$src/build-web" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$work/$package.log" 2>&1 ||
    { tail -n 40 "$work/$package.log" >&2; return 1; }
  cmake --build "$src/build-web" -j "$JOBS" >>"$work/$package.log" 2>&1 &&
    cmake --install "$src/build-web" >>"$work/$package.log" 2>&1 ||
    { tail -n 40 "$work/$package.log" >&2; return 1; }
  mark "$package" "$@"
  say "$package built in $((SECONDS - start)) s"
}

# zlib's own configure: Debian's source leaves out the Windows files its CMake list names.
build_zlib() {
  built zlib configure --static && return 0
  local src start=$SECONDS
  src=$(fetch zlib)
  (cd "$src" && emconfigure ./configure --static --prefix="$prefix" && emmake make -j "$JOBS" install) \
    >"$work/zlib.log" 2>&1 || { tail -n 40 "$work/zlib.log" >&2; return 1; }
  mark zlib configure --static
  say "zlib built in $((SECONDS - start)) s"
}

build_zlib
build libpng1.6 -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DPNG_TOOLS=OFF \
  -DZLIB_ROOT="$prefix"
build libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
build freetype -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT="$prefix" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
build libsdl2-image -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON \
  -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
  -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_BMP=ON -DSDL2IMAGE_GIF=OFF \
  -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF \
  -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF \
  -DSDL2IMAGE_SAMPLES=OFF
build libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_CMD=OFF \
  -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_SAMPLES=OFF
build box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
build nlohmann-json3 -DJSON_BuildTests=OFF -DJSON_Install=ON
# For the table tests of the browser build's number texts (run with node).
build googletest -DBUILD_GMOCK=OFF -DINSTALL_GTEST=ON -Dgtest_disable_pthreads=ON

echo "$prefix"
