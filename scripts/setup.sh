#!/usr/bin/env bash
# Installs the Debian packages Tutu needs to build, bake its assets and run its tests.
# Idempotent: does nothing when everything is already there.
set -euo pipefail
. "$(dirname "$0")/lib/install_packages.sh"

packages=(
  build-essential clang cmake pkg-config git python3
  # Clang's sanitizer and libFuzzer runtimes: clang only recommends them, and the install
  # below leaves recommendations out.
  libclang-rt-14-dev
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libjansson-dev libcurl4-openssl-dev libtinyxml2-dev libpng-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  # The software renderer's blending.
  libpixman-1-dev
  librsvg2-bin sox libsox-fmt-mp3 espeak-ng lame
  gettext fonts-dejavu-core xvfb xauth x11-utils imagemagick
)

install_missing_packages "${packages[@]}"
