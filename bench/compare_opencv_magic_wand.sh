#!/usr/bin/env bash
# The contiguous magic wand on a 4-megapixel photo-like picture (photo_picture.py) beside
# OpenCV's floodFill on the same picture, in turn, and the ratio of their CPU times, for three
# seeds and tolerances whose fills cover about 5 %, 30 % and 98 % of it. Each side reads the
# picture and times its fills inside its own process and makes a new selection mask each time.
# Then how far the two selections agree (each side once more, untimed).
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
export LUMVEX_WAND_PICTURE="$results/photo.rgb"
/usr/bin/python3 "$here/photo_picture.py" 2048 2048 "$LUMVEX_WAND_PICTURE"

for percent in 5 30 98; do
  echo "== magic wand, contiguous, fill of $percent %, photo-like 2048 x 2048, 8 bits (A) against OpenCV floodFill (B) =="
  /usr/bin/python3 "$here/paired_cpu.py" --runs "$pairs" --label-a "magic wand" --label-b "OpenCV floodFill" \
    -- "$wand" --benchmark_filter="MagicWand/fill:$percent/" --benchmark_format=json \
    -- /usr/bin/python3 "$here/floodfill_opencv.py" "$LUMVEX_WAND_PICTURE" "$percent"
  "$wand" --dump "$results/ours.pam" --benchmark_filter="MagicWand/fill:$percent/"
  /usr/bin/python3 "$here/floodfill_opencv.py" "$LUMVEX_WAND_PICTURE" "$percent" --dump "$results/opencv.npy"
  /usr/bin/python3 "$here/agree.py" "the selection" "OpenCV floodFill" "$results/ours.pam" "$results/opencv.npy"
done
