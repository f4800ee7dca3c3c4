#!/usr/bin/env bash
# Installs what the browser build needs from Debian: emscripten, and dpkg-dev to unpack the
# libraries' source packages. With --browser also Chromium and npm, for the browser test.
# Idempotent: does nothing when everything is already there.
set -euo pipefail
. "$(dirname "$0")/../lib/install_packages.sh"
packages=(emscripten dpkg-dev)
if [ "${1:-}" = "--browser" ]; then
  packages+=(chromium)
  # Another node may stand in for Debian's (npm then comes with it).
  command -v npm >/dev/null || packages+=(npm)
fi
install_missing_packages "${packages[@]}"
