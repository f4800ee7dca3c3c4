#!/usr/bin/env bash
# Builds everything and runs the whole suite twice, warnings as errors: with GCC, then with
# Clang under AddressSanitizer and UndefinedBehaviorSanitizer (leak detection on), with the
# libFuzzer harnesses each run over its corpus. Both passes replay the fuzz corpora.
# `--plain` runs only the first pass. Then the browser build is built (scripts/web.sh) and
# played in headless Chromium (scripts/web/browser_test.sh); `--web` runs only that.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

# TUTU_JOBS caps the parallel jobs on a shared machine.
jobs=${TUTU_JOBS:-$(nproc)}
# Repeated runs rebuild only what changed when ccache is there.
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi

baked=""  # the first pass's baked assets, which the next pass starts from
pass() {  # pass NAME C-COMPILER C++-COMPILER CMAKE-ARGS...
  local dir=build-$1 cc=$2 cxx=$3 started=$SECONDS
  shift 3
  echo "== $dir ($cxx)"
  # The baker records what each file was made from, so a copy of an earlier pass's bake
  # leaves it nothing to redo (it still redoes whatever changed since).
  if [ -n "$baked" ] && [ ! -e "$dir/assets" ]; then
    mkdir -p "$dir"
    cp -a "$baked" "$dir/assets"
  fi
  # The benches are timed by hand, never tested: the passes do not build them.
  CC=$cc CXX=$cxx cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTUTU_WERROR=ON -DTUTU_BENCH=OFF \
    "${launcher[@]}" "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  baked=$dir/assets
  # Headless everywhere: no window, no sound card needed.
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 300
  echo "== $dir passed in $((SECONDS - started)) s"
}

# Line tables (-g1) are all a failure's backtrace needs, and a quarter cheaper to build than full
# debug information. The GCC pass keeps -O2: some of its warnings come from the optimiser.
# The browser pass: the whole site from Debian's packages and source packages, then the game
# played in a real browser. Where the web toolchain cannot be installed it says so and is
# skipped, except on CI, where it must run.
web_pass() {
  local started=$SECONDS
  echo "== build-web (emscripten, chromium)"
  if ! bash scripts/web/toolchain.sh --browser; then
    if [ "${CI:-}" = true ]; then
      echo "== build-web: the web toolchain cannot be installed" >&2
      return 1
    fi
    echo "== build-web skipped: the web toolchain cannot be installed here"
    return 0
  fi
  bash scripts/web.sh --build-only
  bash scripts/web/browser_test.sh
  echo "== build-web passed in $((SECONDS - started)) s"
}

if [ "${1:-}" = "--web" ]; then
  web_pass
  exit
fi
pass plain gcc g++ "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG"
# The GPU renderer drawn beside the software one needs a display server with OpenGL: Xvfb,
# where it is installed (its Mesa draws GL in software). The suite skips the test without one.
if command -v xvfb-run >/dev/null; then
  echo "== build-plain: the GPU renderer against the software one, under Xvfb"
  SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1920x1200x24" \
    build-plain/tests/game_tests --gtest_filter='GpuMatchesSoftware.*' --gtest_brief=1
fi
# The tree's own rules, on the plain pass's compile commands: no include crosses a layer,
# every file is formatted, and the static checks of .clang-tidy find nothing in the game, the
# engine, the protocol, the host side or the program (GCC-only warning flags are left to GCC).
echo "== layers, format and static checks"
bash scripts/check_layers.sh
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror
# The browser's own files (app/web/) are not in the desktop build's commands.
git ls-files 'stage/*.cpp' 'protocol/*.cpp' 'game/*.cpp' 'host/*.cpp' 'app/*.cpp' ':!app/web/*' |
  xargs -P "$jobs" -n 8 clang-tidy -p build-plain --quiet --warnings-as-errors='*' \
    --extra-arg=-Wno-unknown-warning-option 2>/dev/null
echo "== clang-tidy: clean"
if [ "${1:-}" != "--plain" ]; then
  # One build serves the sanitizers and the fuzzers: Clang's -Werror, the suite under ASan +
  # UBSan, and the libFuzzer programs, which would rot if nothing compiled them; they only
  # replay their corpora here, so they link the engine as built (see fuzz/CMakeLists.txt).
  # -O1 is what the sanitizers are meant for, and Clang warns the same at any level; the test
  # files' own code at -O0 halves their build. A folder of its own: CMake keeps the compiler a
  # folder was first set up with (GCC in the build-sanitize of older checkouts).
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    pass clang-sanitize clang clang++ "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" -DTUTU_TEST_FLAGS=-O0 \
    -DTUTU_SANITIZE=ON -DTUTU_FUZZ=ON -DTUTU_FUZZ_ENGINE_COVERAGE=OFF
  web_pass
fi
