#!/usr/bin/env bash
# Launch to the first frame: the game's window (quitting once its first frame is shown)
# against a minimal SDL program that opens a window and presents one frame, on a virtual
# X display, with SDL's dummy sound driver and with no driver named (no sound card here).
# The two run in turn, one run each after a warm-up, so a machine that slows down or speeds
# up weighs on both alike; it prints the minimum and median wall time of each and their ratios.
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

# Wall microseconds of one run of the command.
run_us() {
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1 || true
  end=$(date +%s%N)
  echo $(((end - start) / 1000))
}

# "min median" in milliseconds of the numbers on standard input.
min_median() {
  sort -n | awk '{ a[NR] = $1 } END { printf "%.1f %.1f\n", a[1] / 1000, a[int((NR + 1) / 2)] / 1000 }'
}

printf '%-7s %17s %17s %13s\n' "" "game ms" "minimal ms" "ratio"
printf '%-7s %8s %8s %8s %8s %6s %6s\n' "sound" "min" "median" "min" "median" "min" "median"
for audio in dummy none; do
  if [[ $audio == none ]]; then unset SDL_AUDIODRIVER; else export SDL_AUDIODRIVER=$audio; fi
  game_cmd=(env TUTU_QUIT_AFTER_FIRST_FRAME=1 "$game" --assets "$build/assets" --data "$data")
  run_us "${game_cmd[@]}" >/dev/null
  run_us "$minimal" >/dev/null
  g=() m=()
  for ((i = 0; i < runs; i++)); do
    g+=("$(run_us "${game_cmd[@]}")")
    m+=("$(run_us "$minimal")")
  done
  read -r gmin gmed < <(printf '%s\n' "${g[@]}" | min_median)
  read -r mmin mmed < <(printf '%s\n' "${m[@]}" | min_median)
  printf '%-7s %8s %8s %8s %8s %6.2f %6.2f\n' "$audio" "$gmin" "$gmed" "$mmin" "$mmed" \
    "$(awk -v g="$gmin" -v m="$mmin" 'BEGIN { print g / m }')" "$(awk -v g="$gmed" -v m="$mmed" 'BEGIN { print g / m }')"
done
