#!/usr/bin/env bash
# Installs the build into a fresh prefix and plays the headless demo with the installed game,
# which must find its own assets; then validates the menu entry and the AppStream file when
# the validators are there. Usage: check_install.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1 source=$2
prefix=$(mktemp -d /tmp/tutu-install-XXXXXX)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
cd "$prefix"  # nowhere near the build tree
"$prefix/games/tutu" --headless --script "$source/app/demo.script" --trace "$prefix/run/trace.jsonl" \
  --shots "$prefix/run" --data "$prefix/run/data" >/dev/null
if grep -q '"ev":"error"' "$prefix/run/trace.jsonl"; then
  echo "the installed game reported errors:"; grep '"ev":"error"' "$prefix/run/trace.jsonl"; exit 1
fi
for shot in menu hub spa photo; do
  [ -s "$prefix/run/$shot.png" ] || { echo "no $shot.png from the installed game"; exit 1; }
done
for size in 16x16 32x32 48x48 64x64 128x128 256x256 512x512; do
  [ -s "$prefix/share/icons/hicolor/$size/apps/tutu.png" ] || { echo "no $size icon"; exit 1; }
done
[ -s "$prefix/share/man/man6/tutu.6.gz" ] || { echo "no man page"; exit 1; }
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$prefix/share/applications/tutu.desktop"; fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$prefix/share/metainfo/io.github.tutu.Tutu.metainfo.xml" >/dev/null
fi
echo "installed game played the demo"
