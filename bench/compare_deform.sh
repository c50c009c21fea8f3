#!/usr/bin/env bash
# A 4000 x 3000 RGBA layer turned by 7 degrees and scaled by 1.1 about its centre through
# CUndoTransform::Apply beside OpenCV's warpAffine doing the same work; prints the ratio of
# CPU times (ours / OpenCV's). Both sides: bilinear, each channel on its own (straight, not
# premultiplied), into the bounding box of the turned layer (4770 x 3812), pixel centres
# mapped onto pixel centres, transparent white where the result reaches outside the layer,
# on as many threads as the process may use cores (ours: the TBB pool; OpenCV:
# cv2.setNumThreads), every thread's CPU time counted. Ours takes source positions and weights
# in 1/256 pixel, OpenCV in 1/32, which leaves a few levels between the two on noise. Pin
# both to the same cores: `taskset -c 3 bench/compare_deform.sh`. Then how far the two agree
# on our noise (each side once more, untimed).
#
#   bench/compare_deform.sh [build folder] [pairs]     (defaults: build, 5)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
pairs=${2:-5}
ours="$build/bench/deform_bench"
"$here/install_peers.sh" python3-opencv python3-numpy
if [ ! -x "$ours" ]; then
  echo "Build the benchmark first: cmake --build $build --target deform_bench" >&2
  exit 1
fi
/usr/bin/python3 "$here/paired_cpu.py" --runs "$pairs" --label-a "CUndoTransform::Apply" --label-b "OpenCV warpAffine" \
  -- "$ours" --benchmark_format=json \
  -- /usr/bin/python3 "$here/deform_opencv.py"
results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT
"$ours" --dump "$results/source.pam" --benchmark_filter=source >/dev/null
"$ours" --dump "$results/ours.pam" >/dev/null
/usr/bin/python3 "$here/deform_opencv.py" --dump "$results/opencv.npy" "$results/source.pam"
/usr/bin/python3 "$here/agree.py" ours "OpenCV warpAffine" "$results/ours.pam" "$results/opencv.npy"
