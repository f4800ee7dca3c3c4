#!/usr/bin/env bash
# Builds the libraries the game links, for WebAssembly, from Debian's source packages:
# SDL2, SDL2_image (PNG through its own decoder), SDL2_mixer (MP3 and OGG through its own
# decoders), SDL2_ttf with FreeType, jansson, tinyxml2, and libpng with zlib (the engine reads
# a picture's header itself). The sources come through a private
# apt configuration, so the machine's own apt sources stay as they are; everything is kept
# under DIR, and a library already installed there is not built again. A package's source gets
# our own changes from scripts/web/patches/ (each says why).
# Usage: libraries.sh DIR JOBS
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
dir=$1
jobs=$2
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)
prefix=$dir/prefix
src=$dir/src
apt_dir=$dir/apt
mkdir -p "$prefix" "$src" "$apt_dir/lists/partial"

# Debian's own mirror, as this machine's apt knows it: the tree names no host.
mirror() {
  local f url
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -e "$f" ] || continue
    url=$(awk '/^URIs:/ {print $2; exit}' "$f")
    if [ -n "$url" ] && grep -q "^Suites:.*\b$suite\b" "$f"; then echo "$url"; return; fi
  done
  if [ -e /etc/apt/sources.list ]; then
    url=$(awk -v s="$suite" '$1 == "deb" && $0 ~ " " s " " {for (i = 2; i <= NF; i++) if ($i ~ /^[a-z]+:\/\//) {print $i; exit}}' /etc/apt/sources.list)
    if [ -n "$url" ]; then echo "$url"; return; fi
  fi
  echo "web build: no Debian mirror in this machine's apt sources" >&2
  return 1
}

# package name in Debian -> the folder its source unpacks to (found after unpacking)
packages=(libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf freetype jansson tinyxml2 zlib libpng1.6)

fetch_sources() {
  local missing=()
  for p in "${packages[@]}"; do
    ls "$src"/"$p"_*.dsc >/dev/null 2>&1 || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return
  suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
  local url
  url=$(mirror)
  printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
    "$url" "$suite" >"$apt_dir/sources.sources"
  local opts=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$apt_dir/parts"
    -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o "APT::Sandbox::User=root")
  mkdir -p "$apt_dir/parts" "$apt_dir/cache/archives/partial"
  mv "$apt_dir/sources.sources" "$apt_dir/parts/debian-src.sources"
  apt-get "${opts[@]}" update -qq
  (cd "$src" && apt-get "${opts[@]}" source --download-only -qq "${missing[@]}")
}

# The unpacked source of Debian package $1, Debian's patches applied.
unpacked() {
  local dsc
  dsc=$(ls "$src"/"$1"_*.dsc | head -n1)
  local folder
  folder=$src/$(awk '/^Source:/ {s=$2} /^Version:/ {v=$2} END {sub(/-[^-]*$/, "", v); sub(/^[0-9]+:/, "", v); print s "-" v}' "$dsc")
  if [ ! -d "$folder" ]; then
    (cd "$src" && dpkg-source --no-check -x "$(basename "$dsc")" >/dev/null)
  fi
  echo "$folder"
}

# Our own changes to a package's source: scripts/web/patches/PACKAGE-*.patch.
patches_of() { ls "$here"/patches/"$1"-*.patch 2>/dev/null || true; }

# A fresh copy of source $1 with patches $3... applied, under the build folder as $2.
patched() {
  local source=$1 copy=$dir/build/$2-source
  shift 2
  rm -rf "$copy"
  mkdir -p "$dir/build"
  cp -a "$source" "$copy"
  local p
  for p in "$@"; do patch -d "$copy" -p1 -s <"$p"; done
  echo "$copy"
}

# Every library is built with WebAssembly's vector instructions, as the game is: the browsers
# it runs in all have them (the page tells an older one so), and the compiler makes vector code
# of their plain loops (SDL's pixel conversions, the canvas's bytes).
cflags="-msimd128"

# cmake_library NAME PACKAGE CMAKE-ARGS...: configures, builds and installs one library
# into the prefix, once (again when its patches or the flags change).
cmake_library() {
  local name=$1 package=$2
  shift 2
  local patches
  patches=$(patches_of "$package")
  # shellcheck disable=SC2086 # one patch file a word
  name=$name-$({ echo "$cflags"; [ -z "$patches" ] || cat $patches; } | sha256sum | cut -c1-12)
  [ -e "$prefix/.built-$name" ] && return
  local source
  source=$(unpacked "$package")
  # shellcheck disable=SC2086
  [ -n "$patches" ] && source=$(patched "$source" "$name" $patches)
  echo "== web: $name"
  rm -rf "$dir/build/$name"
  mkdir -p "$dir/build"
  emcmake cmake -S "$source" -B "$dir/build/$name" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF -DCMAKE_C_FLAGS="$cflags" -DCMAKE_CXX_FLAGS="$cflags" "$@" >"$dir/build/$name.log" 2>&1 ||
    { tail -n 30 "$dir/build/$name.log"; return 1; }
  cmake --build "$dir/build/$name" -j "$jobs" >>"$dir/build/$name.log" 2>&1 || { tail -n 30 "$dir/build/$name.log"; return 1; }
  cmake --install "$dir/build/$name" >>"$dir/build/$name.log" 2>&1 || { tail -n 30 "$dir/build/$name.log"; return 1; }
  touch "$prefix/.built-$name"
}

# zlib's own CMake file wants Windows resource files Debian's source leaves out: its few C
# files are compiled straight into the archive.
zlib_library() {
  local name
  name=zlib-$(echo "$cflags" | sha256sum | cut -c1-12)
  [ -e "$prefix/.built-$name" ] && return
  local source
  source=$(unpacked zlib)
  echo "== web: zlib"
  rm -rf "$dir/build/zlib"
  mkdir -p "$dir/build/zlib" "$prefix/lib" "$prefix/include"
  # zconf.h as released (the source's own copy is renamed by any CMake run over it).
  cp "$source/zconf.h.in" "$prefix/include/zconf.h"
  cp "$source/zlib.h" "$prefix/include/"
  local objects=()
  for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees uncompr zutil; do
    emcc -O2 $cflags -DHAVE_UNISTD_H -I"$prefix/include" -c "$source/$f.c" -o "$dir/build/zlib/$f.o"
    objects+=("$dir/build/zlib/$f.o")
  done
  rm -f "$prefix/lib/libz.a"
  emar rcs "$prefix/lib/libz.a" "${objects[@]}"
  touch "$prefix/.built-$name"
}

fetch_sources
cmake_library sdl2 libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
cmake_library jansson jansson -DJANSSON_BUILD_DOCS=OFF -DJANSSON_EXAMPLES=OFF -DJANSSON_WITHOUT_TESTS=ON
zlib_library
cmake_library libpng libpng1.6 -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DZLIB_ROOT="$prefix" -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
# FreeType reads its compressed fonts through the same zlib (its own copy would clash).
cmake_library freetype freetype -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
  -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a"
cmake_library tinyxml2 tinyxml2 -Dtinyxml2_BUILD_TESTING=OFF -DBUILD_TESTING=OFF
# Only the formats the game has: PNG, read and written by libpng (SDL_image's own PNG writer
# carries a second zlib that would clash with the one libpng links).
cmake_library sdl2-image libsdl2-image -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SHARED=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_BMP=OFF \
  -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF \
  -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF -DSDL2IMAGE_TIF=OFF \
  -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
  -DPNG_PNG_INCLUDE_DIR="$prefix/include" -DPNG_LIBRARY="$prefix/lib/libpng16.a" \
  -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a"
# MP3 through dr_mp3 and OGG through stb_vorbis, both inside SDL2_mixer.
cmake_library sdl2-mixer libsdl2-mixer -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_VORBIS=STB \
  -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_CMD=OFF \
  -DSDL2MIXER_WAVE=ON
cmake_library sdl2-ttf libsdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
