#!/usr/bin/env bash
# A 4000 x 3000 RGBA layer turned by 7 degrees and scaled by 1.1 through CUndoTransform::Apply
# (bilinear) beside OpenCV's warpAffine on the same size and transform; prints the ratio of
# CPU times (ours / OpenCV's).
#
#   bench/compare_deform.sh [build folder] [pairs]     (defaults: build, 5)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
pairs=${2:-5}
ours="$build/bench/deform_bench"
"$here/install_peers.sh" python3-opencv
if [ ! -x "$ours" ]; then
  echo "Build the benchmark first: cmake --build $build --target deform_bench" >&2
  exit 1
fi
/usr/bin/python3 "$here/paired_cpu.py" --runs "$pairs" --label-a "CUndoTransform::Apply" --label-b "OpenCV warpAffine" \
  -- "$ours" --benchmark_format=json \
  -- /usr/bin/python3 "$here/deform_opencv.py"
