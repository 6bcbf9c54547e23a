# Sourced by the measuring scripts: a work folder removed at exit and one virtual controller at a
# time on "$work/ssc", stopped at exit too. Needs $tool (tavrik-seq).

work=$(mktemp -d)
sim=""
stop_sim() {
  if [ -n "$sim" ]; then kill "$sim" 2>/dev/null || true; wait "$sim" 2>/dev/null || true; fi
  sim=""
}
cleanup() {
  stop_sim
  rm -rf "$work"
}
trap cleanup EXIT

# start_sim BAUD LOG: the controller at BAUD, printing to LOG; returns once its link is there.
start_sim() {
  "$tool" simulate --precise --baud "$1" --link "$work/ssc" > "$2" 2>/dev/null &
  sim=$!
  for _ in $(seq 50); do [ -L "$work/ssc" ] && break; sleep 0.1; done
}
