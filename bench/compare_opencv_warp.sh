#!/usr/bin/env bash
# The warp brush's full render of a 4000 x 3000 RGBA layer through a smooth displacement field
# beside OpenCV's remap (bilinear, one thread) on the same picture and field, in turn, and the
# ratio of their CPU times. Each side times only the render inside its own process. Then how
# far the two results agree (each side rendering once more, untimed).
#
#   bench/compare_opencv_warp.sh [build folder] [pairs]     (defaults: build, 5)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
pairs=${2:-5}
warp="$build/bench/warp_render"
if [ ! -x "$warp" ]; then
  echo "Build the benchmark first: cmake --build $build --target warp_render" >&2
  exit 1
fi
"$here/install_peers.sh" python3-opencv python3-numpy
results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT

echo "== warp render, 4000 x 3000, 8 bits, bilinear (A) against OpenCV remap (B) =="
/usr/bin/python3 "$here/paired_cpu.py" --runs "$pairs" --label-a "warp render" --label-b "OpenCV remap" \
  -- "$warp" --benchmark_format=json \
  -- /usr/bin/python3 "$here/warp_render_opencv.py"
"$warp" --dump "$results/ours.pam"
/usr/bin/python3 "$here/warp_render_opencv.py" --dump "$results/opencv.npy"
/usr/bin/python3 "$here/agree.py" "ours" "OpenCV remap" "$results/ours.pam" "$results/opencv.npy"
