#!/usr/bin/env bash
# Builds every libFuzzer harness under fuzz/ (Clang, ASan + UBSan) and runs each for SECONDS
# (default 60), one after the other on one job, from a copy of its seed corpus. A finding
# stops the script with the harness's crash file in build-fuzz/findings/<name>/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
dir=$PWD/build-fuzz

cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang \
  -DTUTU_FUZZ=ON >/dev/null
cmake --build "$dir" --target fuzzers -j 4

for harness in fuzz/*/fuzz.cpp; do
  name=$(basename "$(dirname "$harness")")
  corpus="$dir/corpus/$name"
  findings="$dir/findings/$name"
  runs="$dir/runs/$name"  # libFuzzer writes its job log (fuzz-0.log) where it runs
  mkdir -p "$corpus" "$findings" "$runs"
  cp -n "fuzz/$name/corpus/"* "$corpus/" 2>/dev/null || true
  dict=()
  [ -f "fuzz/$name/$name.dict" ] && dict=(-dict="$PWD/fuzz/$name/$name.dict")
  echo "== $name: ${seconds}s, log in $runs/fuzz-0.log"
  (cd "$runs" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$dir/fuzz/fuzz_$name" "${dict[@]}" -max_total_time="$seconds" -jobs=1 -workers=1 \
    -artifact_prefix="$findings/" -print_final_stats=1 "$corpus")
  grep -E "DONE|ERROR|SUMMARY|stat::" "$runs/fuzz-0.log" || true
  if ls "$findings"/* >/dev/null 2>&1; then
    echo "finding(s) in $findings" >&2
    exit 1
  fi
done
