#!/usr/bin/env bash
# Round dabs of hardness 50 at 20 and 200 pixels on a 4000 x 3000 8-bit RGBA layer, scattered
# and along a 10 000-pixel stroke at 25 % spacing, beside the same dabs through libmypaint's
# fixed tiled surface, in turn; prints the ratio of CPU times (ours / libmypaint's) of each.
# After each pair, how far each side's layer (one more untimed run, on an empty layer) lies
# from the same dabs laid in double precision with its own dab shape (dab_agree.py: the two
# shapes differ on purpose).
#
#   bench/compare_mypaint.sh [build folder] [pairs]     (defaults: build, 5)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
pairs=${2:-5}
ours="$build/bench/brush_dabs"
theirs="$build/bench/mypaint_dabs"
"$here/install_peers.sh" libmypaint-dev python3-numpy
results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT
if [ ! -x "$ours" ] || [ ! -x "$theirs" ]; then
  echo "Build the benchmarks first: cmake -S . -B $build && cmake --build $build --target brush_dabs mypaint_dabs" >&2
  exit 1
fi

for case in "ScatteredDabs scattered" "Stroke stroke"; do
  set -- $case
  for diameter in 20 200; do
    echo "== $2 dabs, $diameter px, hardness 50: ours (A) against libmypaint (B) =="
    /usr/bin/python3 "$here/paired_cpu.py" --runs "$pairs" --label-a "brush engine" --label-b "libmypaint" \
      -- "$ours" --benchmark_filter="^$1/$diameter/" --benchmark_format=json \
      -- "$theirs" "$2" "$diameter"
    "$ours" --dump "$results/ours.pam" --benchmark_filter="^$1/$diameter/"
    "$theirs" "$2" "$diameter" --dump "$results/libmypaint.pam"
    /usr/bin/python3 "$here/dab_agree.py" "$2" "$diameter" "$results/ours.pam" "$results/libmypaint.pam"
  done
done
