#!/usr/bin/env bash
# The colour-range region (5000 x 5000) beside OpenCV's cvtColor to Lab + inRange, and the
# blemish remover's patch search (15 x 15 in 1000 x 1000) beside OpenCV's matchTemplate
# (TM_SQDIFF), in turn, on one thread and on all, with the ratio of their process CPU times.
# The spot is small enough that our search weighs every place, as matchTemplate does (a larger
# one is searched on a grid of an eighth of its side, which matchTemplate cannot be asked for).
# After each pair, how far the results agree (each side once more, untimed): the regions'
# masks, and the patches found (OpenCV's best place that does not overlap the spot).
#
#   bench/compare_opencv_colour_range.sh [build folder] [pairs]     (defaults: build, 5)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
pairs=${2:-5}
bench="$build/bench/colour_range_bench"
if [ ! -x "$bench" ]; then
  echo "Build the benchmark first: cmake --build $build --target colour_range_bench" >&2
  exit 1
fi
"$here/install_peers.sh" python3-opencv python3-numpy
results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT
for kind in region patch; do
  benchmark=$([ "$kind" = region ] && echo ColourRangeRegion || echo PatchSearch)
  "$bench" --dump "$results/ours-$kind.pam" --benchmark_filter="^$benchmark/"
  /usr/bin/python3 "$here/colour_range_opencv.py" "$kind" --dump "$results/opencv-$kind.npy"
done
region=$(/usr/bin/python3 "$here/agree.py" "the region" "OpenCV inRange" "$results/ours-region.pam" "$results/opencv-region.npy")
patch=$(/usr/bin/python3 "$here/agree.py" --channels 3 "the patch found" "OpenCV matchTemplate" "$results/ours-patch.pam" "$results/opencv-patch.npy")

for threads in 1 all; do
  arg=$([ "$threads" = 1 ] && echo 1 || echo 0)
  echo "== colour-range region, 5000 x 5000 (A) against OpenCV cvtColor Lab + inRange (B), threads: $threads =="
  /usr/bin/python3 "$here/paired_cpu.py" --runs "$pairs" --label-a "colour range" --label-b "OpenCV Lab + inRange" \
    -- "$bench" --benchmark_filter="^ColourRangeRegion/threads:$arg/" --benchmark_format=json \
    -- /usr/bin/python3 "$here/colour_range_opencv.py" region "$threads"
  echo "$region"

  echo "== patch search, 15 x 15 in 1000 x 1000, every place (A) against OpenCV matchTemplate TM_SQDIFF (B), threads: $threads =="
  /usr/bin/python3 "$here/paired_cpu.py" --runs "$pairs" --label-a "patch search" --label-b "OpenCV matchTemplate" \
    -- "$bench" --benchmark_filter="^PatchSearch/threads:$arg/" --benchmark_format=json \
    -- /usr/bin/python3 "$here/colour_range_opencv.py" patch "$threads"
  echo "$patch"
done
