#!/usr/bin/env bash
# Launch to the first frame: the game's window (quitting once its first frame is shown)
# against a minimal SDL program that opens a window and presents one frame, on a virtual
# X display, with SDL's dummy sound driver and with no driver named (no sound card here).
# Usage: bench/launch_bench.sh [BUILD_DIR, default build-rel] [RUNS, default 15]
set -euo pipefail
build=${1:-build-rel}
runs=${2:-15}
game="$build/app/tutu"
minimal="$build/bench/first_frame_minimal"
for exe in "$game" "$minimal"; do
  [[ -x $exe ]] || { echo "no $exe: build it first (cmake --build $build --target tutu first_frame_minimal)"; exit 1; }
done

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1920x1080x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$data"' EXIT
data=$(mktemp -d)
sleep 1
export DISPLAY=$display SDL_VIDEODRIVER=x11

# Median wall milliseconds of $runs runs of the command, after one run not counted.
median_ms() {
  local times=()
  "$@" >/dev/null 2>&1 || true
  for ((i = 0; i < runs; i++)); do
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1 || true
    end=$(date +%s%N)
    times+=($(((end - start) / 1000)))
  done
  printf '%s\n' "${times[@]}" | sort -n | awk '{ a[NR] = $1 } END { printf "%.1f", a[int((NR + 1) / 2)] / 1000 }'
}

printf '%-14s %10s %10s %7s\n' "sound" "game ms" "minimal ms" "ratio"
for audio in dummy none; do
  if [[ $audio == none ]]; then unset SDL_AUDIODRIVER; else export SDL_AUDIODRIVER=$audio; fi
  g=$(median_ms env TUTU_QUIT_AFTER_FIRST_FRAME=1 "$game" --assets "$build/assets" --data "$data")
  m=$(median_ms "$minimal")
  printf '%-14s %10s %10s %7.2f\n' "$audio" "$g" "$m" "$(awk -v g="$g" -v m="$m" 'BEGIN { print g / m }')"
done
