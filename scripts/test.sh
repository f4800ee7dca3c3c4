#!/usr/bin/env bash
# Builds everything and runs the whole suite three times, warnings as errors: with GCC, with
# Clang (with the libFuzzer harnesses, each run over its corpus), then with GCC under
# AddressSanitizer and UndefinedBehaviorSanitizer. Every pass replays the fuzz corpora.
# `--plain` runs only the first pass.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

# TUTU_JOBS caps the parallel jobs on a shared machine.
jobs=${TUTU_JOBS:-$(nproc)}
# Repeated runs rebuild only what changed when ccache is there.
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi

pass() {  # pass NAME C-COMPILER C++-COMPILER CMAKE-ARGS...
  local dir=build-$1 cc=$2 cxx=$3 started=$SECONDS
  shift 3
  echo "== $dir ($cxx)"
  # The benches are timed by hand, never tested: the passes do not build them.
  CC=$cc CXX=$cxx cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTUTU_WERROR=ON -DTUTU_BENCH=OFF \
    "${launcher[@]}" "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  # Headless everywhere: no window, no sound card needed.
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 300
  echo "== $dir passed in $((SECONDS - started)) s"
}

pass plain gcc g++
if [ "${1:-}" != "--plain" ]; then
  pass clang clang clang++ -DTUTU_FUZZ=ON
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    pass sanitize gcc g++ -DTUTU_SANITIZE=ON
fi
