#!/usr/bin/env bash
# The game in a window on a virtual X display at 1920x1080 (no video card there): process
# CPU time (user + system, from /proc) on the idle main menu and while the soap is dragged
# around the dancer's face in the spa, the move-to-screen latency of that drag (see
# move_latency.cpp), and the peak memory after. One run per renderer in
# turn, RUNS times, so a machine that slows down weighs on all alike; prints each run's
# figures and the renderers' ratios to the first one named.
# Usage: bench/window_bench.sh [BUILD_DIR, default build-rel] [RUNS, default 3] [RENDERERS...,
#        default: auto gpu]
set -euo pipefail
build=${1:-build-rel}
runs=${2:-3}
shift $(($# < 2 ? $# : 2))
renderers=("$@")
((${#renderers[@]})) || renderers=(auto gpu)
game="$build/app/tutu"
latency="$build/bench/move_latency"
for exe in "$game" "$latency"; do
  [[ -x $exe ]] || { echo "no $exe: build it first (cmake --build $build --target tutu move_latency)"; exit 1; }
done
command -v xdotool >/dev/null || { echo "xdotool is needed to play in the window"; exit 1; }

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1920x1080x24 >/dev/null 2>&1 &
xvfb=$!
data=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$data"' EXIT
sleep 1
export DISPLAY=$display SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
hz=$(getconf CLK_TCK)

# Where design points (960x640, y up) land in the window: the frame is 1620x1080, centred.
at() { echo $((150 + $1 * 1620 / 960)) $((1080 - $2 * 1080 / 640)); }
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
# Percent of one core the process used over the next $2 seconds while "$3..." runs.
cpu_percent() {
  local pid=$1 secs=$2 t0 t1 w0 w1
  shift 2
  t0=$(cpu_ticks "$pid") w0=$(date +%s%N)
  "$@" "$secs"
  t1=$(cpu_ticks "$pid") w1=$(date +%s%N)
  echo "scale=1; ($t1 - $t0) * 100 * 1000000000 / $hz / ($w1 - $w0)" | bc
}
just_wait() { sleep "$1"; }
# Circles around the dancer's face, one move every 10 ms, as a child's drag does.
drag_soap() {
  local end=$(($(date +%s) + $1)) i=0 cx cy
  read -r cx cy < <(at 480 380)
  while (($(date +%s) < end)); do
    xdotool mousemove $((cx + (i % 40 < 20 ? i % 20 : 20 - i % 20) * 8 - 80)) $((cy + (i % 10) * 6 - 30))
    i=$((i + 1))
    sleep 0.01
  done
}

one_run() {
  local renderer=$1 pid idle drag peak p50 p95
  rm -rf "${data:?}"/*
  "$game" --size 1920x1080 --mute --renderer "$renderer" --data "$data" >/dev/null 2>&1 &
  pid=$!
  sleep 12  # the policy screen, the splash, the menu settling
  idle=$(cpu_percent "$pid" 10 just_wait)
  xdotool mousemove $(at 480 200) click 1 && sleep 5  # Play: the hub
  xdotool mousemove $(at 220 440) click 1 && sleep 9  # the spa, its curtains opening
  xdotool mousemove $(at 895 400) click 1 && sleep 3  # the soap's step: the soap arrives
  xdotool mousemove $(at 529 107) mousedown 1
  drag=$(cpu_percent "$pid" 10 drag_soap)
  # Back and forth between two quiet spots of the wall, the soap still held.
  xdotool mousemove $(at 670 237) && sleep 0.3
  read -r p50 p95 < <("$latency" $(at 670 237) $(at 670 344) 60 | awk '{ print $6, $9 }')
  xdotool mouseup 1
  peak=$(awk '/VmHWM/ { print int($2 / 1024) }' "/proc/$pid/status")
  kill "$pid" && wait "$pid" 2>/dev/null || true
  echo "$idle $drag $peak $p50 $p95"
}

printf '%-9s %4s %10s %10s %9s %9s %9s\n' renderer run "idle %cpu" "drag %cpu" "peak MB" "p50 ms" "p95 ms"
declare -A idle_sum drag_sum
for ((r = 1; r <= runs; r++)); do
  for renderer in "${renderers[@]}"; do
    read -r idle drag peak p50 p95 < <(one_run "$renderer")
    printf '%-9s %4d %10s %10s %9s %9s %9s\n' "$renderer" "$r" "$idle" "$drag" "$peak" "$p50" "$p95"
    idle_sum[$renderer]=$(echo "${idle_sum[$renderer]:-0} + $idle" | bc)
    drag_sum[$renderer]=$(echo "${drag_sum[$renderer]:-0} + $drag" | bc)
  done
done
first=${renderers[0]}
for renderer in "${renderers[@]:1}"; do
  echo "$renderer / $first: idle $(echo "scale=2; ${idle_sum[$renderer]} / ${idle_sum[$first]}" | bc)x," \
    "drag $(echo "scale=2; ${drag_sum[$renderer]} / ${drag_sum[$first]}" | bc)x"
done
