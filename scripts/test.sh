#!/usr/bin/env bash
# Builds everything and runs the whole suite twice: plain, then under AddressSanitizer and
# UndefinedBehaviorSanitizer. `--plain` runs only the first pass.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

jobs=$(nproc)
pass() {  # pass NAME CMAKE-ARGS...
  local dir=build-$1
  shift
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  # Headless everywhere: no window, no sound card needed.
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 300
}

pass plain
if [ "${1:-}" != "--plain" ]; then
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    pass sanitize -DTUTU_SANITIZE=ON
fi
