#!/usr/bin/env bash
# Keeps the source folders in layers: a folder includes its own headers and those of lower layers
# only, never a higher layer's nor a sibling's on the same layer (that is how cycles start). Given
# the logic library and the Qt widget and GUI libraries, also fails when the logic library uses any
# symbol of theirs.
# Usage: check-layers.sh SRC_DIR [LIBTAVRIK_CORE.a QT_LIBRARY.so...]
set -euo pipefail

# Lowest first; folders on one line are siblings. kinematics is kept free for the robot model.
layers=(
  "common"
  "servo"
  "sequence"
  "playback"
  "kinematics"
  "editor tools"
  "settings"
  "app"
  "cli"
)

src=${1:?usage: check-layers.sh SRC_DIR [LIBTAVRIK_CORE.a QT_LIBRARY.so...]}
src=${src%/}
shift
table=$(for i in "${!layers[@]}"; do for folder in ${layers[$i]}; do echo "$folder $i"; done; done)

failed=0
for dir in "$src"/*/; do
  folder=$(basename "$dir")
  grep -q "^$folder " <<<"$table" || { echo "src/$folder has no place in the layers of scripts/check-layers.sh"; failed=1; }
done

# Every include of a project folder (file:line:text), checked in one pass.
if ! { grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^/"]+/' "$src" || true; } | awk -v src="$src/" -v table="$table" '
  BEGIN { n = split(table, rows, "\n"); for (i = 1; i <= n; i++) { split(rows[i], f, " "); rank[f[1]] = f[2] } }
  {
    file = substr($0, 1, index($0, ":") - 1); rest = substr($0, length(file) + 2)
    line = substr(rest, 1, index(rest, ":") - 1); text = substr(rest, length(line) + 2)
    rel = substr(file, length(src) + 1); folder = substr(rel, 1, index(rel, "/") - 1)
    included = text; sub(/^[^"]*"/, "", included); sub(/\/.*/, "", included)
    if (included == folder || !(included in rank) || !(folder in rank)) next
    if (rank[included] + 0 >= rank[folder] + 0) {
      printf "%s:%s: %s includes %s, which is not below it: %s\n", rel, line, folder, included, text; bad = 1
    }
  }
  END { exit bad }'; then
  failed=1
fi

if [ $# -gt 0 ]; then
  core=$1
  shift
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  nm --undefined-only "$core" | awk '{ print $NF }' | sort -u >"$work/used"
  for library in "$@"; do
    nm -D --defined-only "$library" | awk '{ sub(/@.*/, "", $NF); print $NF }'
  done | sort -u >"$work/theirs"
  [ -s "$work/theirs" ] || { echo "no symbols read from $*"; exit 1; }
  comm -12 "$work/used" "$work/theirs" >"$work/both"
  if [ -s "$work/both" ]; then
    echo "$(basename "$core") uses $(wc -l <"$work/both") symbols of $(basename -a "$@" | tr '\n' ' ')e.g.:"
    head -n 10 "$work/both" | c++filt
    failed=1
  fi
fi

if [ $failed -eq 0 ]; then echo "layers hold"; fi
exit $failed
