#!/usr/bin/env bash
# Installs what the browser build needs from Debian: emscripten, and dpkg-dev to unpack the
# libraries' source packages. With --browser also Chromium and npm, for the browser test.
# Idempotent: does nothing when everything is already there.
set -euo pipefail
packages=(emscripten dpkg-dev)
if [ "${1:-}" = "--browser" ]; then packages+=(chromium npm); fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# Another node may stand in for Debian's (npm then comes with it).
if [ "${1:-}" = "--browser" ] && command -v npm >/dev/null; then
  missing=("${missing[@]/npm/}")
fi
read -r -a missing <<<"${missing[*]:-}"
[ ${#missing[@]} -eq 0 ] && exit 0
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
