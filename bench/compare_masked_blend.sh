#!/usr/bin/env bash
# The session's masked blend (a filtered 6000 x 4000 RGBA picture mixed with its source by an
# 8-bit mask) beside vips ifthenelse --blend on the same pixels and beside a memcpy of the
# result's bytes. vips runs as its command on files in its own format in memory-backed
# storage (it maps them); a `vips copy` of the filtered picture through the same files is timed
# too and taken off, so that what is left is its blend, as ours is timed around the call. vips
# runs as many threads as the cores this script may use. CPU seconds, best of five on each side.
# Goal: within 1.5 times vips and 3 times the memcpy.
#
#   bench/compare_masked_blend.sh [build folder]     (default: build)
set -euo pipefail
build=${1:-build}
bench="$build/bench/corvane_engine_bench"
if [ ! -x "$bench" ]; then
  echo "Build the benchmark first: cmake --build $build --target corvane_engine_bench" >&2
  exit 1
fi
"$(dirname "$0")/install_peers.sh" libvips-tools
memory=/dev/shm
[ -d "$memory" ] && [ -w "$memory" ] || memory=${TMPDIR:-/tmp}
work=$(mktemp -d "$memory/masked-blend.XXXXXX")
trap 'rm -rf "$work"' EXIT
"$bench" "$work" | tee "$work/ours.txt"
vips rawload "$work/source.rgba" "$work/source.v" 6000 4000 4
vips rawload "$work/filtered.rgba" "$work/filtered.v" 6000 4000 4
vips rawload "$work/mask.grey" "$work/mask.v" 6000 4000 1
export VIPS_CONCURRENCY=$(nproc)
# Best CPU seconds of five runs of the vips command given.
best_of_five() {
  local best=1e9 seconds
  for run in 1 2 3 4 5; do
    /usr/bin/time -f "%U %S" -o "$work/time.txt" vips "$@"
    seconds=$(awk '{print $1 + $2}' "$work/time.txt")
    best=$(python3 -c "print(min($seconds, $best))")
  done
  echo "$best"
}
blend=$(best_of_five ifthenelse "$work/mask.v" "$work/filtered.v" "$work/source.v" "$work/out.v" --blend)
copy=$(best_of_five copy "$work/filtered.v" "$work/out.v")
vips=$(python3 -c "print(max($blend - $copy, 0.0))")
echo "vips_seconds=$vips (ifthenelse $blend, copy $copy)"
python3 - "$work/ours.txt" "$vips" <<'PY'
import sys
values = dict(line.strip().split("=") for line in open(sys.argv[1]))
blend, copy, vips = float(values["blend_seconds"]), float(values["memcpy_seconds"]), float(sys.argv[2])
print(f"ours / vips = {blend / max(vips, 1e-9):.2f} (goal 1.5 or less)")
print(f"ours / memcpy = {blend / max(copy, 1e-9):.2f} (goal 3 or less)")
PY
