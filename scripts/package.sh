#!/usr/bin/env bash
# Builds the Debian package (Release) and checks it with lintian; the .deb lands in build-release/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
for tool in lintian:lintian desktop-file-validate:desktop-file-utils appstreamcli:appstream; do
  command -v "${tool%%:*}" >/dev/null || "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${tool#*:}"
done
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-release -j "$(nproc)" --target tutu packaging
(cd build-release && cpack)
lintian --fail-on error build-release/tutu_*.deb
echo "package: $(ls build-release/tutu_*.deb)"
