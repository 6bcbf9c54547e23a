#!/usr/bin/env bash
# The pace of a sending playback at the wire: the virtual controller (tavrik-seq simulate
# --precise --baud B) timestamps every command as a controller on a line of B baud would receive
# it; the desktop program's main window (offscreen, real platform, real serial link) and
# tavrik-seq play each play 100 steps at each move time and baud rate.
# The period to expect is the longer of the move time and the time a group move takes on the
# line (10 bits a byte; 141 bytes and the move time's digits: 143 at 10 ms, 144 at 100 ms).
# Reports, over the 99 intervals between successive group moves, the median and the worst
# deviation from that period, the total drift (last arrival - first - 99 x period) and the
# longest a command waited on the line behind earlier bytes, in ms. A sender faster than the line
# makes that wait grow with every step; a few ms are the simulator reading a command late.
# Usage: scripts/measure-wire-timing.sh [BUILD_DIR] [MOVE_TIME[@BAUD]...]
#   (default: build 10 20 200 100@9600; the baud rate defaults to 115200). About 90 seconds.
set -euo pipefail
build=${1:-build}
shift || true
runs=("$@")
[ ${#runs[@]} -gt 0 ] || runs=(10 20 200 100@9600)
steps=100
tool=$build/bin/tavrik-seq
desktop=$build/bin/tavrik-desktop-play
for program in "$tool" "$desktop"; do
  [ -x "$program" ] || { echo "missing $program: build first (cmake --build $build)" >&2; exit 1; }
done

. "$(dirname "$0")/simulator-session.sh"

# One sequence of 100 steps whose poses differ, so every command does.
{
  printf '{"sequences":[{"name":"Pace","description":"","spare":[0,0,0,0,0],"steps":['
  for ((p = 1; p <= steps; p++)); do
    [ "$p" -gt 1 ] && printf ','
    printf '{"number":%d,"comment":"","values":[%d,%d.5,%d,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]}' \
      "$p" $((p % 15)) $((p % 60)) $((p % 80 - 40))
  done
  printf ']}]}'
} > "$work/pace.json"
"$tool" build "$work/pace.json" "$work/pace.seq"

# Median and worst deviation from the period, drift and longest queue of the moves in $1.
report() {
  local log=$1 time=$2 baud=$3 name=$4 period queue bytes=$((141 + ${#2}))
  period=$(awk -v t="$time" -v baud="$baud" -v bytes="$bytes" \
    'BEGIN { w = bytes * 10 * 1000 / baud; printf "%.3f", (t > w) ? t : w }')
  queue=$(grep -o '(queued [0-9.]* ms)' "$log" | awk '{ if ($2 > m) m = $2 } END { printf "%.1f", m + 0 }' || true)
  grep ' ms  move ' "$log" | awk -v p="$period" 'NR > 1 { printf "%.3f\n", $1 - p }' | sort -g |
    awk -v t="$time" -v baud="$baud" -v p="$period" -v q="$queue" -v name="$name" '
      { d[++n] = $1; sum += $1 }
      END {
        if (n == 0) { printf "%-16s %7d %6d %8.3f %9s\n", name, baud, t, p, "no moves arrived"; exit }
        median = (n % 2) ? d[(n + 1) / 2] : (d[n / 2] + d[n / 2 + 1]) / 2
        worst = (-d[1] > d[n]) ? d[1] : d[n]
        printf "%-16s %7d %6d %8.3f %9d %+9.3f %+9.3f %+9.3f %8.1f\n", name, baud, t, p, n, median, worst, sum, q
      }'
}

printf "%-16s %7s %6s %8s %9s %9s %9s %9s %8s\n" program baud "move" period intervals median worst drift queued
for run in "${runs[@]}"; do
  time=${run%@*}
  baud=115200
  [ "$run" != "$time" ] && baud=${run#*@}
  for program in desktop tool; do
    log="$work/sim-$program-$time-$baud.log"
    start_sim "$baud" "$log"
    if [ "$program" = desktop ]; then
      name="desktop program"
      cmd=(env QT_QPA_PLATFORM=offscreen "$desktop" --baud "$baud" "$work/pace.seq" "$work/ssc" "$time")
    else
      name="tavrik-seq play"
      cmd=("$tool" play "$work/pace.seq" --port "$work/ssc" --baud "$baud" --time "$time")
    fi
    # Qt's notes about the offscreen platform are no news; a failure shows what it said.
    "${cmd[@]}" > /dev/null 2> "$work/stderr" || { cat "$work/stderr" >&2; exit 1; }
    sleep 0.3  # the simulator prints what it has read
    stop_sim
    report "$log" "$time" "$baud" "$name"
  done
done
