#!/usr/bin/env bash
# The game in a window on a virtual X display at 1920x1080 (no video card there): process
# CPU time (user + system, from /proc) on the idle main menu and while the soap is dragged
# around the dancer's face in the spa, the move-to-screen latency of that drag (see
# move_latency.cpp), the first visit of the hub and of each of the six activities (the time
# from the tap to the screen's first change and the longest gap between changes during the
# fade, see change_gaps.cpp; the worst of the seven), and the peak memory after that tour.
# One run per renderer in turn, RUNS times, so a machine that slows down weighs on all
# alike; prints each run's figures and the renderers' ratios to the first one named.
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
gaps="$build/bench/change_gaps"
for exe in "$game" "$latency" "$gaps"; do
  [[ -x $exe ]] || { echo "no $exe: build it first (cmake --build $build --target tutu move_latency change_gaps)"; exit 1; }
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

# A button tapped: the scene change it starts watched at the middle of the screen. Prints the
# time to the first change and the longest gap between changes (see change_gaps.cpp).
change_at() {
  xdotool mousemove $(at "$1" "$2")
  { "$gaps" 960 540 || true; } | awk '/^first/ { print $3, $(NF - 1) } !/^first/ { print "-", "-" }' |
    tee -a "$changes"
}
# The worst of the changes seen so far and the one just made: "first gap".
worse() { echo "$1 $2" | awk '{ f = $3 > $1 ? $3 : $1; g = $4 > $2 ? $4 : $2; print f, g }'; }

# The hub's buttons and where each activity's "home" is, in design points.
hub_buttons=("220 442" "480 446" "740 447" "220 216" "480 215" "740 214")
homes=("55 585" "45 50" "40 350" "55 585" "40 350" "40 350")

one_run() {
  local renderer=$1 pid idle drag peak p50 p95 worst i
  rm -rf "${data:?}"/*
  changes=$(mktemp)
  "$game" --size 1920x1080 --mute --renderer "$renderer" --data "$data" >/dev/null 2>&1 &
  pid=$!
  sleep 12  # the policy screen, the splash, the menu settling
  idle=$(cpu_percent "$pid" 10 just_wait)
  worst=$(change_at 480 200) && sleep 5     # Play: the hub
  worst=$(worse "$worst" "$(change_at 220 440)") && sleep 9  # the spa, its curtains opening
  xdotool mousemove $(at 895 400) click 1 && sleep 3         # the soap's step: the soap arrives
  xdotool mousemove $(at 529 107) mousedown 1
  # The latency first, while the face is still to be rubbed: back and forth between two quiet
  # spots of the wall, the soap held. Once the foam is full the soap leaves the hand, and
  # nothing would follow the pointer any more.
  xdotool mousemove $(at 670 237) && sleep 0.3
  read -r p50 p95 < <("$latency" $(at 670 237) $(at 670 344) 60 | awk '/^samples/ { print $6, $9 } !/^samples/ { print "-", "-" }')
  xdotool mousemove $(at 529 107) && sleep 0.3
  drag=$(cpu_percent "$pid" 10 drag_soap)
  xdotool mouseup 1
  # The six activities in turn from the hub, each a first visit, and back to the hub.
  for i in 0 1 2 3 4 5; do
    ((i == 0)) || { worst=$(worse "$worst" "$(change_at ${hub_buttons[$i]})") && sleep 8; }
    change_at ${homes[$i]} >/dev/null && sleep 4
  done
  peak=$(awk '/VmHWM/ { print int($2 / 1024) }' "/proc/$pid/status")
  kill "$pid" && wait "$pid" 2>/dev/null || true
  # Every change in turn as "to change/gap" ms: the hub, the spa and its way home, then each
  # further activity and its way home.
  echo "  changes: $(awk '{ printf "%s/%s ", $1, $2 }' "$changes")" >&2
  rm -f "$changes"
  echo "$idle $drag $peak $p50 $p95 $worst"
}

printf '%-9s %4s %10s %10s %9s %9s %9s %12s %10s\n' renderer run "idle %cpu" "drag %cpu" "peak MB" "p50 ms" "p95 ms" \
  "to change ms" "gap ms"
declare -A idle_sum drag_sum
for ((r = 1; r <= runs; r++)); do
  for renderer in "${renderers[@]}"; do
    read -r idle drag peak p50 p95 first gap < <(one_run "$renderer")
    printf '%-9s %4d %10s %10s %9s %9s %9s %12s %10s\n' "$renderer" "$r" "$idle" "$drag" "$peak" "$p50" "$p95" \
      "$first" "$gap"
    idle_sum[$renderer]=$(echo "${idle_sum[$renderer]:-0} + $idle" | bc)
    drag_sum[$renderer]=$(echo "${drag_sum[$renderer]:-0} + $drag" | bc)
  done
done
first=${renderers[0]}
for renderer in "${renderers[@]:1}"; do
  echo "$renderer / $first: idle $(echo "scale=2; ${idle_sum[$renderer]} / ${idle_sum[$first]}" | bc)x," \
    "drag $(echo "scale=2; ${drag_sum[$renderer]} / ${drag_sum[$first]}" | bc)x"
done
