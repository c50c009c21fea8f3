#!/usr/bin/env bash
# The contiguous magic wand on a 4-megapixel picture beside OpenCV's floodFill on the same
# picture, in turn, and the ratio of their CPU times. Each side times its fills inside its own
# process (the picture is made before the clock starts) and makes a new selection mask each
# time. Then how far the two selections agree (each side once more, untimed).
#
#   bench/compare_opencv_magic_wand.sh [build folder] [pairs]     (defaults: build, 7)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
pairs=${2:-7}
wand="$build/bench/bench_magic_wand"
if [ ! -x "$wand" ]; then
  echo "Build the benchmark first: cmake --build $build --target bench_magic_wand" >&2
  exit 1
fi
"$here/install_peers.sh" python3-opencv python3-numpy
results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT

echo "== magic wand, contiguous, 2048 x 2048, 8 bits (A) against OpenCV floodFill (B) =="
/usr/bin/python3 "$here/paired_cpu.py" --runs "$pairs" --label-a "magic wand" --label-b "OpenCV floodFill" \
  -- "$wand" --benchmark_filter='MagicWand/1/' --benchmark_format=json \
  -- /usr/bin/python3 "$here/floodfill_opencv.py"
"$wand" --dump "$results/ours.pam"
/usr/bin/python3 "$here/floodfill_opencv.py" --dump "$results/opencv.npy"
/usr/bin/python3 "$here/agree.py" "the selection" "OpenCV floodFill" "$results/ours.pam" "$results/opencv.npy"
