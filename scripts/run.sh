#!/usr/bin/env bash
# Builds and starts the game: a window when there is a display, else the headless demo,
# which writes its trace and screenshots into out/demo/. Extra arguments go to tutu.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
# The game and what `cmake --install build` needs besides it (icons, man page, changelog).
cmake --build build -j "$(nproc)" --target tutu packaging

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/app/tutu "$@"
fi
mkdir -p out/demo
build/app/tutu --headless --script app/demo.script --trace out/demo/trace.jsonl --shots out/demo "$@"
echo "No display: played the headless demo. Its trace is out/demo/trace.jsonl, its screenshots out/demo/*.png."
