#!/usr/bin/env bash
# The magnetic lasso's live wire (seeding and the first path across the window) beside
# OpenCV's intelligent scissors (feature map, distance map and contour) on the same picture,
# for a 150 x 150 and a 600 x 600 window, in turn, and the ratio of their CPU times. Then how
# far the two paths lie apart (each side once more, untimed): the distance from each point of
# one path to the nearest point of the other, both ways. The two sides weigh edges their own
# way, so the paths may part where two edges are nearly as strong.
#
#   bench/compare_opencv_live_wire.sh [build folder] [pairs]     (defaults: build, 7)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
pairs=${2:-7}
wire="$build/bench/bench_live_wire"
if [ ! -x "$wire" ]; then
  echo "Build the benchmark first: cmake --build $build --target bench_live_wire" >&2
  exit 1
fi
"$here/install_peers.sh" python3-opencv python3-numpy
results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT

for window in 150 600; do
  echo "== live wire, ${window} x ${window} window (A) against OpenCV IntelligentScissorsMB (B) =="
  /usr/bin/python3 "$here/paired_cpu.py" --runs "$pairs" --label-a "live wire" --label-b "OpenCV scissors" \
    -- "$wire" --benchmark_filter="LiveWire/${window}/" --benchmark_format=json \
    -- /usr/bin/python3 "$here/live_wire_opencv.py" "$window"
  "$wire" --dump "$results/ours.pam" --benchmark_filter="LiveWire/${window}/"
  /usr/bin/python3 "$here/live_wire_opencv.py" "$window" --dump "$results/opencv.npy"
  /usr/bin/python3 - "$here" "$results" <<'PY'
import sys
import cv2
import numpy as np
sys.path.insert(0, sys.argv[1])
from agree import read_picture
ours = read_picture(sys.argv[2] + "/ours.pam")[:, :, 0] > 0
theirs = read_picture(sys.argv[2] + "/opencv.npy")[:, :, 0] > 0


def distances(path, other):
    """How far each point of path lies from the nearest point of other, in pixels."""
    field = cv2.distanceTransform(np.where(other, 0, 255).astype(np.uint8), cv2.DIST_L2, cv2.DIST_MASK_PRECISE)
    return field[path]


there, back = distances(ours, theirs), distances(theirs, ours)
both = np.concatenate([there, back])
print("outputs: the path against OpenCV scissors: mean difference %.2f, largest difference %.3g (pixels from each point "
      "of one path to the other path, both ways); %d and %d points, %.0f %% of ours and %.0f %% of theirs next to "
      "the other (diagonals included)" % (both.mean(), both.max(), ours.sum(), theirs.sum(),
                                          100 * (there < 1.5).mean(), 100 * (back < 1.5).mean()))
PY
done
