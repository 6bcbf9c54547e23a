#!/usr/bin/env bash
# The pace of a sending playback at the wire: the virtual controller (tavrik-seq simulate
# --precise) timestamps every command it receives; the desktop program's main window (offscreen,
# real platform, real serial link) and tavrik-seq play each play 100 steps at each move time.
# Reports, over the 99 intervals between successive group moves, the median and the worst
# deviation from the move time and the total drift (last arrival - first - 99 x move time), in ms.
# Usage: scripts/measure-wire-timing.sh [BUILD_DIR] [MOVE_TIMES...]   (default: build 20 100 200)
# Takes about a minute with the default move times.
set -euo pipefail
build=${1:-build}
shift || true
times=("$@")
[ ${#times[@]} -gt 0 ] || times=(20 100 200)
steps=100
tool=$build/bin/tavrik-seq
desktop=$build/bin/tavrik-desktop-play
for program in "$tool" "$desktop"; do
  [ -x "$program" ] || { echo "missing $program: build first (cmake --build $build)" >&2; exit 1; }
done

work=$(mktemp -d)
sim=""
cleanup() {
  [ -n "$sim" ] && kill "$sim" 2>/dev/null && wait "$sim" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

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

"$tool" simulate --precise --link "$work/ssc" > "$work/sim.log" 2>/dev/null &
sim=$!
for _ in $(seq 50); do [ -L "$work/ssc" ] && break; sleep 0.1; done

# Median, worst deviation and drift of the move intervals in the simulator's lines from $1 on.
report() {
  local from=$1 time=$2 name=$3
  tail -n +"$from" "$work/sim.log" | grep ' ms  move ' | awk -v t="$time" 'NR > 1 { printf "%.3f\n", $1 - t }' |
    sort -g | awk -v t="$time" -v name="$name" '
      { d[++n] = $1; sum += $1 }
      END {
        if (n == 0) { printf "%-16s %9d %9s\n", name, t, "no moves arrived"; exit }
        median = (n % 2) ? d[(n + 1) / 2] : (d[n / 2] + d[n / 2 + 1]) / 2
        worst = (-d[1] > d[n]) ? d[1] : d[n]
        printf "%-16s %9d %9d %+10.3f %+10.3f %+10.3f\n", name, t, n, median, worst, sum
      }'
}

printf "%-16s %9s %9s %10s %10s %10s\n" program "move time" intervals median worst drift
for time in "${times[@]}"; do
  for program in desktop tool; do
    from=$(($(wc -l < "$work/sim.log") + 1))
    if [ "$program" = desktop ]; then
      name="desktop program"
      run=(env QT_QPA_PLATFORM=offscreen "$desktop" "$work/pace.seq" "$work/ssc" "$time")
    else
      name="tavrik-seq play"
      run=("$tool" play "$work/pace.seq" --port "$work/ssc" --time "$time")
    fi
    # Qt's notes about the offscreen platform are no news; a failure shows what it said.
    "${run[@]}" > /dev/null 2> "$work/stderr" || { cat "$work/stderr" >&2; exit 1; }
    sleep 0.3  # the simulator prints what it has read
    report "$from" "$time" "$name"
  done
done
