#!/usr/bin/env bash
# Start-up time of the desktop program against a bare Qt window, on a private X server:
# from the launch to the moment the window is mapped, median of N runs each.
# Usage: scripts/measure-startup.sh [--no-bus] [BUILD_DIR] [RUNS]
# Both run with a session bus of their own, as in a desktop session. Without one (--no-bus), each
# Qt program that shows a window with anything in it spawns a bus launcher before its window
# appears; the bare window, which holds nothing, does so only after: the two are then not alike.
set -euo pipefail
if [ "${1:-}" = "--no-bus" ]; then
  shift
  unset DBUS_SESSION_BUS_ADDRESS
elif [ -z "${TAVRIK_MEASURE_BUS:-}" ]; then
  TAVRIK_MEASURE_BUS=1 exec dbus-run-session -- "$0" "$@" 2> >(grep -v "Failed to set fd limit" >&2)
fi
build=${1:-build}
runs=${2:-21}
# A display of its own, whatever else runs on this machine.
display_file=$(mktemp)
home=$(mktemp -d)  # the program's settings stay out of the build folder's neighbourhood
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null; rm -rf "$display_file" "$home"' EXIT
for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.1; done
export DISPLAY=:$(head -1 "$display_file")
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

# Milliseconds from launch until a window with this title is viewable.
time_one() {
  local program=$1 title=$2 start end pid
  start=$(date +%s%N)
  HOME=$home "$program" >/dev/null 2>&1 &
  pid=$!
  until xwininfo -name "$title" 2>/dev/null | grep -q 'IsViewable'; do
    kill -0 "$pid" 2>/dev/null || { echo "$program ended before its window appeared" >&2; exit 1; }
  done
  end=$(date +%s%N)
  kill "$pid"; wait "$pid" 2>/dev/null || true
  echo $(( (end - start) / 1000000 ))
}

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

bare=$build/bin/tavrik-bare-window
ours=$build/bin/tavrik-sequencer
time_one "$bare" "Bare Qt window" >/dev/null  # warm the caches
time_one "$ours" "Tavrik Sequencer v1.0" >/dev/null
# Taken in turns, so that a change in the machine's load falls on both alike.
bare_times=()
our_times=()
for _ in $(seq "$runs"); do
  bare_times+=("$(time_one "$bare" "Bare Qt window")")
  our_times+=("$(time_one "$ours" "Tavrik Sequencer v1.0")")
done
report() {
  local name=$1; shift
  local times; times=$(printf '%s\n' "$@")
  echo "$name: median $(echo "$times" | median) ms over $runs runs (min $(echo "$times" | sort -n | head -1), max $(echo "$times" | sort -n | tail -1))"
}
report "$(basename "$bare")" "${bare_times[@]}"
report "$(basename "$ours")" "${our_times[@]}"
awk -v a="$(printf '%s\n' "${bare_times[@]}" | median)" -v b="$(printf '%s\n' "${our_times[@]}" | median)" \
  'BEGIN {printf "ratio of the medians: %.2f\n", b / a}'
