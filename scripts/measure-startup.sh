#!/usr/bin/env bash
# Start-up time of the desktop program against a bare Qt window, on a private X server:
# from the launch to the moment the window is mapped, median of N runs each.
# Usage: scripts/measure-startup.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build=${1:-build}
runs=${2:-15}
display=:97
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
home=$(mktemp -d)  # the program's settings stay out of the build folder's neighbourhood

# Milliseconds from launch until a window with this title is viewable.
time_one() {
  local program=$1 title=$2 start end pid
  start=$(date +%s%N)
  HOME=$home "$program" >/dev/null 2>&1 &
  pid=$!
  until xwininfo -name "$title" 2>/dev/null | grep -q 'IsViewable'; do :; done
  end=$(date +%s%N)
  kill "$pid"; wait "$pid" 2>/dev/null || true
  echo $(( (end - start) / 1000000 ))
}

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

for pair in "$build/bin/tavrik-bare-window|Bare Qt window" "$build/bin/tavrik-sequencer|Tavrik Sequencer v1.0"; do
  program=${pair%%|*}; title=${pair#*|}
  time_one "$program" "$title" >/dev/null  # warm the caches
  times=$(for _ in $(seq "$runs"); do time_one "$program" "$title"; done)
  echo "$(basename "$program"): median $(echo "$times" | median) ms over $runs runs (min $(echo "$times" | sort -n | head -1), max $(echo "$times" | sort -n | tail -1))"
done
