#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (in build-fuzz, AddressSanitizer and
# UndefinedBehaviorSanitizer on) and runs each for the given number of seconds, starting from the
# seeds in fuzz/seeds and the test data. A finding stops that target and leaves its input in
# build-fuzz/findings; the script then exits 1.
# Usage: scripts/fuzz.sh [SECONDS_EACH] [TARGET...]   targets: seq_file seq_json settings ssc_decode
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(seq_file seq_json settings ssc_decode)
build=build-fuzz

scripts/install-deps.sh --fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -DTAVRIK_FUZZ=ON >/dev/null
cmake --build "$build" -j4 --target "${targets[@]/#/fuzz_}" >/dev/null

declare -A extra_seeds=([settings]=tests/data/settings)
mkdir -p "$build/findings"
failed=0
for t in "${targets[@]}"; do
  corpus=$build/corpus/$t
  mkdir -p "$corpus"
  seeds=(fuzz/seeds/"$t")
  [ -n "${extra_seeds[$t]:-}" ] && seeds+=("${extra_seeds[$t]}")
  echo "fuzz_$t: ${seconds} s"
  if ! "$build/bin/fuzz_$t" -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=2048 -timeout=10 \
      -print_final_stats=1 -artifact_prefix="$build/findings/$t-" "$corpus" "${seeds[@]}" \
      >"$build/fuzz_$t.log" 2>&1; then
    echo "fuzz_$t found a fault: see $build/fuzz_$t.log and $build/findings/"
    failed=1
  fi
  grep -E '^stat::number_of_executed_units|^stat::peak_rss_mb' "$build/fuzz_$t.log" | sed 's/^/  /'
done
exit $failed
