#!/usr/bin/env bash
# A long monkey run: random play from a seed across every scene, figures and error lines on
# standard output, the trace in out/monkey/. Usage: scripts/monkey.sh [SEED] [EVENTS]
set -euo pipefail
cd "$(dirname "$0")/.."
seed=${1:-1}
events=${2:-50000}
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j 4 --target tutu
mkdir -p out/monkey
# A small frame keeps the software renderer out of the way; the game's logic is the same.
build/app/tutu --headless --monkey "$seed" --events "$events" --size 240x160 \
  --trace "out/monkey/seed-$seed.jsonl"
