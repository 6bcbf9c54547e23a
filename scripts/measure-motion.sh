#!/usr/bin/env bash
# How closely eased motion follows its curve at the wire: tavrik-seq play sends a 90-degree step
# of 400 ms (four femurs and four tibias, 0 to 90 degrees) with each motion kind to the virtual
# controller (tavrik-seq simulate --precise --baud B), which timestamps each command as a
# controller on a line of B baud would receive it. The controller is modelled as servos that move
# in a straight line from where they are to the new target over the command's time, a new
# command starting from the current position. Reports, for the swing step: the commands sent,
# the median period between them, the worst deviation of any moving servo from the kind's ideal
# curve sampled every 5 ms (in degrees), and how long the play took against the sum of its move
# times (the rest step played first, 400 ms, and the swing), and how many commands of the play
# came while a servo they name was still short of its previous target (the simulator says so).
# Usage: scripts/measure-motion.sh [BUILD_DIR] [BAUD...]   (default: build 115200 9600)
set -euo pipefail
build=${1:-build}
shift || true
bauds=("$@")
[ ${#bauds[@]} -gt 0 ] || bauds=(115200 9600)
tool=$build/bin/tavrik-seq
[ -x "$tool" ] || { echo "missing $tool: build first" >&2; exit 1; }
command -v python3 > /dev/null || { echo "python3 is needed for the analysis" >&2; exit 1; }

. "$(dirname "$0")/simulator-session.sh"

cat > "$work/swing.json" <<'JSON'
{"sequences":[{"name":"Swing","description":"","spare":[400,0,0,0,0],"steps":[
{"number":1,"comment":"rest","values":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]},
{"number":2,"comment":"swing","values":[0,90,90,0,90,90,0,90,90,0,90,90,0,0,0,0,0,0]}]}]}
JSON
"$tool" build "$work/swing.json" "$work/swing.seq"

printf "%-8s %7s %9s %12s %14s %12s %12s %10s\n" kind baud commands "period ms" "worst deg" "play ms" "moves ms" \
  "cut short"
for baud in "${bauds[@]}"; do
  for kind in none linear smooth minjerk through; do
    log="$work/sim-$kind-$baud.log"
    start_sim "$baud" "$log"
    "$tool" play "$work/swing.seq" --port "$work/ssc" --baud "$baud" --motion "$kind" > "$work/play.log"
    sleep 0.3  # the simulator prints what it has read
    stop_sim
    python3 - "$log" "$kind" "$baud" "$(grep -c 'step 1 / 2' "$work/play.log")" <<'PY'
import re, sys
log, kind, baud, first = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
D = 400.0
ease = {
    "none": lambda s: s, "linear": lambda s: s,
    "smooth": lambda s: s * s * (3 - 2 * s),
    # The cubic through the rest pose before (at the swing's start the speed is half the swing a
    # step) and no step after (it ends at rest).
    "through": lambda s: 0.5 * (s ** 3 - 2 * s * s + s) + (-2 * s ** 3 + 3 * s * s),
    "minjerk": lambda s: s ** 3 * (10 - 15 * s + 6 * s * s),
}[kind]
t, cmds = 0.0, []
for line in open(log):
    m = re.match(r"\s*([0-9.]+) ms  move (.*) in (-?\d+) ms", line)
    if not m:
        continue
    t += float(m.group(1))
    moves = dict((int(a), int(b)) for a, b in re.findall(r"(\d+)=(\d+)", m.group(2)))
    cmds.append((t, moves, int(m.group(3))))
# The model: per channel, a straight line from the position at arrival to the target over T.
state = {}
def position(ch, at):
    start_t, start_p, end_t, end_p = state[ch]
    if at >= end_t or end_t == start_t:
        return end_p
    return start_p + (end_p - start_p) * max(0.0, at - start_t) / (end_t - start_t)
# The swing's first command is the one after the rest step's (play says which step each is).
t0 = cmds[first][0]
timeline = []
for at, moves, T in cmds:
    for ch, p in moves.items():
        now = position(ch, at) if ch in state else p
        state[ch] = (at, now, at + max(T, 0), p)
    timeline.append((at, {ch: s for ch, s in state.items()}))
start = {ch: s[3] for ch, s in timeline[first - 1][1].items()}
end = {ch: s[3] for ch, s in timeline[-1][1].items()}
moving = [ch for ch in end if abs(end[ch] - start[ch]) > 100]
worst = 0.0
k = first
sample = t0
while sample <= t0 + D:
    while k + 1 < len(timeline) and timeline[k + 1][0] <= sample:
        k += 1
    snap = timeline[k][1]
    for ch in moving:
        s0 = snap[ch]
        at_t = s0[3] if sample >= s0[2] or s0[2] == s0[0] else s0[1] + (s0[3] - s0[1]) * (sample - s0[0]) / (s0[2] - s0[0])
        ideal = start[ch] + (end[ch] - start[ch]) * ease((sample - t0) / D)
        per_degree = abs(end[ch] - start[ch]) / 90.0
        worst = max(worst, abs(at_t - ideal) / per_degree)
    sample += 5
periods = sorted(cmds[i + 1][0] - cmds[i][0] for i in range(first, len(cmds) - 1))
median = periods[len(periods) // 2] if periods else D
# The robot moves from the first command's arrival to the end of the last one's move.
play = cmds[-1][0] + cmds[-1][2] - cmds[0][0]
cut = sum(1 for line in open(log) if "(cut short:" in line)
print("%-8s %7d %9d %12.2f %14.2f %12.1f %12.0f %10d" % (kind, baud, len(cmds) - first, median, worst, play, 2 * D, cut))
PY
  done
done
