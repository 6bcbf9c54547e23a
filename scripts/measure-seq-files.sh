#!/usr/bin/env bash
# .seq files of 1, 10 and 100 MB: check, load, dump and build against a plain read (cat), a plain
# read into memory and a plain copy of the same bytes, all in one run with the files in the page
# cache; wall time (median of RUNS) and peak memory. build reads the JSON as dump writes it and
# the same document indented by one space a level; each against cat of that JSON and against the
# floor of converting its numbers with std::from_chars on one thread (tavrik-json-numbers): the
# goal is 10 x cat, or 1.25 x the floor where the floor is above 10 x cat. Also how soon a device
# and a FIFO are refused.
# Usage: scripts/measure-seq-files.sh [BUILD_DIR] [RUNS] [SIZES_MB...]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
runs=${2:-5}
shift $(( $# > 2 ? 2 : $# ))
sizes=("${@:-1 10 100}")
[ $# -eq 0 ] && sizes=(1 10 100)
tool=$build/bin/tavrik-seq
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# "milliseconds peak-kilobytes" of one run of a command, its output thrown away. GNU time gives
# the peak; its own start-up is the same for every row.
one() {
  local start end
  start=$(date +%s%N)
  /usr/bin/time -f '%M' -o "$work/time" "$@" >/dev/null 2>&1 || true
  end=$(date +%s%N)
  echo "$(( (end - start) / 1000000 )) $(cat "$work/time")"
}
# Median time and the largest peak over the runs.
measure() {
  local out
  out=$(for _ in $(seq "$runs"); do one "$@"; done)
  echo "$(echo "$out" | awk '{print $1}' | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}') $(echo "$out" | awk '{print $2}' | sort -n | tail -1)"
}
# The same for several commands (each one string, split at spaces) run in turns, so that a change
# in the machine's load touches them alike: one "ms kb" line each.
measure_turns() {
  local i r out=()
  for r in $(seq "$runs"); do
    for i in $(seq 0 $(( $# - 1 ))); do
      out[i]+="$(one ${@:i+1:1})"$'\n'
    done
  done
  for i in $(seq 0 $(( $# - 1 ))); do
    echo "$(printf '%s' "${out[i]}" | awk '{print $1}' | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}') $(printf '%s' "${out[i]}" | awk '{print $2}' | sort -n | tail -1)"
  done
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b <= 0) b = 1; printf "%.1f", a / b }'; }
mb() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }

read -r bare bare_kb < <(measure "$tool" --help)
echo "A process of the tool that does nothing (\`tavrik-seq --help\`): $bare ms, $(mb "$bare_kb") MB."
echo
echo "| file | what | time ms | against | time ms | ratio | peak MB | peak / file |"
echo "|---|---|---|---|---|---|---|---|"
for size in "${sizes[@]}"; do
  seq=$work/f$size.seq json=$work/f$size.json indented=$work/f$size-indented.json
  "$build/bin/tavrik-make-seq" "$size" "$seq"
  "$tool" dump "$seq" > "$json"
  "$build/bin/tavrik-indent-json" < "$json" > "$indented"
  seqkb=$(( $(stat -c %s "$seq") / 1024 ))
  cat "$seq" "$json" "$indented" > /dev/null  # warm the page cache

  read -r cat_seq _ < <(measure cat "$seq")
  read -r cp_seq _ < <(measure cp "$seq" "$work/copy.seq")
  read -r plain plain_kb < <(measure "$build/bin/tavrik-load-seq" --plain "$seq")
  read -r check check_kb < <(measure "$tool" check "$seq")
  read -r load load_kb < <(measure "$build/bin/tavrik-load-seq" "$seq")
  read -r dump dump_kb < <(measure "$tool" dump "$seq")
  { read -r cat_json _; read -r floor _; read -r build_ms build_kb; } < <(measure_turns "cat $json" \
    "$build/bin/tavrik-json-numbers $json" "$tool build $json $work/built.seq")
  cmp -s "$seq" "$work/built.seq" || echo "build did not give the same bytes for $size MB" >&2
  { read -r cat_indented _; read -r floor_indented _; read -r build_indented build_indented_kb; } < <(measure_turns \
    "cat $indented" "$build/bin/tavrik-json-numbers $indented" "$tool build $indented $work/built.seq")
  cmp -s "$seq" "$work/built.seq" || echo "build of the indented JSON did not give the same bytes for $size MB" >&2

  name="$size MB"
  echo "| $name | cat | $cat_seq | | | | | |"
  echo "| $name | cp | $cp_seq | | | | | |"
  echo "| $name | plain read into memory | $plain | | | | $(mb "$plain_kb") | $(ratio "$plain_kb" "$seqkb") |"
  echo "| $name | check | $check | cat | $cat_seq | $(ratio "$check" "$cat_seq") | $(mb "$check_kb") | |"
  echo "| $name | load (File > Load) | $load | plain read into memory | $plain | $(ratio "$load" "$plain") | $(mb "$load_kb") | $(ratio "$load_kb" "$seqkb") |"
  echo "| $name | dump | $dump | cat of the JSON | $cat_json | $(ratio "$dump" "$cat_json") | $(mb "$dump_kb") | |"
  echo "| $name | build | $build_ms | cat of the JSON | $cat_json | $(ratio "$build_ms" "$cat_json") | $(mb "$build_kb") | $(ratio "$build_kb" "$seqkb") |"
  echo "| $name | build | $build_ms | floor of its numbers | $floor | $(ratio "$build_ms" "$floor") | | |"
  echo "| $name | build, indented | $build_indented | cat of the JSON | $cat_indented | $(ratio "$build_indented" "$cat_indented") | $(mb "$build_indented_kb") | $(ratio "$build_indented_kb" "$seqkb") |"
  echo "| $name | build, indented | $build_indented | floor of its numbers | $floor_indented | $(ratio "$build_indented" "$floor_indented") | | |"
  rm -f "$seq" "$json" "$indented" "$work/copy.seq" "$work/built.seq"
done

echo
mkfifo "$work/fifo.seq"
for target in /dev/zero "$work/fifo.seq"; do
  for command in check dump; do
    # Without GNU time in between: the whole run of the tool, median of RUNS.
    ms=$(for _ in $(seq "$runs"); do
      start=$(date +%s%N)
      timeout 10 "$tool" "$command" "$target" >/dev/null 2>&1 || true
      echo $(( ($(date +%s%N) - start) / 1000000 ))
    done | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')
    echo "$command $target: refused after $ms ms (the whole run of the tool)"
  done
done
