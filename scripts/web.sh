#!/usr/bin/env bash
# Builds the browser version into build-web/site/ (a folder of static files any web server can
# host) and serves it on http://127.0.0.1:8080. Everything comes from Debian: the compiler
# (emscripten), and SDL2 and the other libraries built from Debian's source packages, kept in
# build-web/libraries so a second run rebuilds only the game.
#   --build-only       build the site, do not serve it
#   --port N           serve on port N (default 8080)
#   --address ADDR     serve on ADDR (default 127.0.0.1; a tablet on the same network needs
#                      this machine's address on that network)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
serve=1
port=8080
address=127.0.0.1
while [ $# -gt 0 ]; do
  case $1 in
    --build-only) serve=0 ;;
    --port) port=$2; shift ;;
    --address) address=$2; shift ;;
    *) echo "usage: scripts/web.sh [--build-only] [--port N] [--address ADDR]" >&2; exit 2 ;;
  esac
  shift
done

out=${TUTU_WEB_DIR:-$root/build-web}
jobs=${TUTU_JOBS:-$(nproc)}
started=$SECONDS

# The baker's tools and the compiler, from Debian.
bash scripts/setup.sh
bash scripts/web/toolchain.sh
# Debian's emscripten runs its JavaScript tools with /usr/bin/node, which must find Debian's
# own node modules even where that node is another one.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

bash scripts/web/libraries.sh "$out/libraries" "$jobs"

# The baker redoes only what changed: a desktop build's bake saves it the whole first run.
if [ ! -e "$out/game/assets" ] && [ -d build-plain/assets ]; then
  mkdir -p "$out/game"
  cp -a build-plain/assets "$out/game/assets"
fi
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
emcmake cmake -S . -B "$out/game" -DCMAKE_BUILD_TYPE=Release -DTUTU_WERROR=ON \
  -DTUTU_WEB_PREFIX="$out/libraries/prefix" "${launcher[@]}" >/dev/null
# Debian's emscripten 3.1.6 has been seen to fail in its JavaScript optimiser step now and then
# on a loaded machine, and pass when run again: one more try before giving up.
cmake --build "$out/game" --target tutu_web -j "$jobs" ||
  { echo "== web: the link failed; trying once more"; cmake --build "$out/game" --target tutu_web -j "$jobs"; }

bash scripts/web/site.sh "$out/game/app/web" "$out/game/assets" "$out/site"
echo "== web: site built in $((SECONDS - started)) s: $out/site ($(du -sh "$out/site" | cut -f1))"

if [ "$serve" -eq 1 ]; then
  echo "== web: serving on http://$address:$port/ (Ctrl-C stops)"
  exec python3 -m http.server "$port" --bind "$address" --directory "$out/site"
fi
