#!/usr/bin/env bash
# The photo workspace's image view painting a transparent 6000 x 4000 RGBA picture at 33 % in
# the split mode over the checkerboard (corvane_view) beside OpenCV doing the same work: one
# hand-pan frame renders both screen pictures again, so OpenCV resizes both pictures to 33 %
# (INTER_AREA) and blends each over an 8-pixel checkerboard, CPU time around the calls. Then
# how far the two "After" pictures agree, the paint from the kept pictures, and the
# checkerboard fill beside a memcpy of the same bytes. Run it on the benchmark cores
# (`flock /tmp/bench45.lock taskset -c 4,5 bash bench/compare_corvane_view.sh build 5`).
#
#   bench/compare_corvane_view.sh [build folder] [pairs]     (defaults: build, 5)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
pairs=${2:-5}
view="$build/bench/corvane_view"
if [ ! -x "$view" ]; then
  echo "Build the benchmark first: cmake --build $build --target corvane_view" >&2
  exit 1
fi
"$here/install_peers.sh" python3-opencv python3-numpy

work=$(mktemp -d "${TMPDIR:-/tmp}/corvane_view.XXXXXX")
trap 'rm -rf "$work"' EXIT

echo "== a hand-pan frame of the split view at 33 % (A) against OpenCV resize INTER_AREA + alpha blend of both pictures (B) =="
/usr/bin/python3 "$here/paired_cpu.py" --runs "$pairs" --label-a "view pan frame" --label-b "OpenCV" \
  -- "$view" --benchmark_filter='^PanFrame' --benchmark_format=json \
  -- /usr/bin/python3 "$here/corvane_view_opencv.py"
"$view" --write="$work"
/usr/bin/python3 "$here/corvane_view_opencv.py" --write "$work"
/usr/bin/python3 - "$work" <<'PY'
import sys
import numpy as np
folder = sys.argv[1]
left, top, width, height = map(int, open(f"{folder}/view_after.txt").read().split())
ours = np.fromfile(f"{folder}/view_after.bgra", dtype=np.uint8).reshape(height, width, 4)[:, :, :3].astype(int)
theirs = np.fromfile(f"{folder}/opencv_after.bgra", dtype=np.uint8).reshape(1320, 1980, 3).astype(int)
h, w = min(height, 1320), min(width, 1980)
difference = np.abs(ours[:h, :w] - theirs[:h, :w])
print("outputs: the view's After picture against OpenCV's (%d x %d): mean difference %.3f, largest difference %d (8-bit levels)" %
      (w, h, difference.mean(), difference.max()))
PY

echo
echo "== the paint from the kept pictures (one run) =="
"$view" --benchmark_filter='^CachedPaint'

echo
echo "== the checkerboard filling the window (A) against a copy of the same bytes (B) =="
/usr/bin/python3 "$here/paired_cpu.py" --runs "$pairs" --label-a "checkerboard" --label-b "memcpy" \
  -- "$view" --benchmark_filter='^Checkerboard' --benchmark_format=json \
  -- "$view" --benchmark_filter='^CopySameBytes' --benchmark_format=json
echo "outputs: checkerboard against memcpy: not comparable: the copy is the floor of writing the same bytes"
