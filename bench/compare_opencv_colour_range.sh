#!/usr/bin/env bash
# The colour-range region (5000 x 5000) beside OpenCV's cvtColor to Lab + inRange, and the
# blemish remover's patch search (41 x 41 in 2000 x 2000) beside OpenCV's matchTemplate
# (TM_SQDIFF), in turn, with the ratio of their CPU times.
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
"$here/install_peers.sh" python3-opencv

echo "== colour-range region, 5000 x 5000 (A) against OpenCV cvtColor Lab + inRange (B) =="
/usr/bin/python3 "$here/paired_cpu.py" --runs "$pairs" --label-a "colour range" --label-b "OpenCV Lab + inRange" \
  -- "$bench" --benchmark_filter='ColourRangeRegion' --benchmark_format=json \
  -- /usr/bin/python3 "$here/colour_range_opencv.py" region

echo "== patch search, 41 x 41 in 2000 x 2000 (A) against OpenCV matchTemplate TM_SQDIFF (B) =="
/usr/bin/python3 "$here/paired_cpu.py" --runs "$pairs" --label-a "patch search" --label-b "OpenCV matchTemplate" \
  -- "$bench" --benchmark_filter='PatchSearch' --benchmark_format=json \
  -- /usr/bin/python3 "$here/colour_range_opencv.py" patch
