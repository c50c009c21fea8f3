#!/usr/bin/env bash
# The Histogram tab's exact count beside OpenCV's calcHist on the same 4000 x 3000 pixels
# (python3-opencv), with the time of building the source printed beside them. Goal: the
# tab's count within OpenCV's time (1.0 or less). Each ratio is followed by how far the counts agree
# (red, and the three colours added).
#
#   bench/compare_histogram.sh [build folder]     (default: build)
set -euo pipefail
build=${1:-build}
if [ ! -x "$build/bench/histogram_bench" ]; then
  echo "Build the benchmark first: cmake --build $build --target histogram_bench" >&2
  exit 1
fi
"$(dirname "$0")/install_peers.sh" python3-opencv
work=$(mktemp -d /tmp/histogram-compare.XXXXXX)
trap 'rm -rf "$work"' EXIT
"$build/bench/histogram_bench" "$work/pixels" | tee "$work/ours.txt"
/usr/bin/python3 "$(dirname "$0")/histogram_opencv.py" "$work/pixels" | tee "$work/opencv.txt"
agreement=$(/usr/bin/python3 - "$(cd "$(dirname "$0")" && pwd)" "$work/pixels" <<'PY'
import sys
import cv2
import numpy as np
sys.path.insert(0, sys.argv[1])
from agree import agree_line
pixels = np.fromfile(sys.argv[2], np.uint8).reshape(3000, 4000, 4)
ours = np.fromfile(sys.argv[2] + ".bins", np.uint32).reshape(2, 256).astype(float)
counts = [cv2.calcHist([pixels], [c], None, [256], [0, 256])[:, 0] for c in range(3)]
theirs = np.stack([counts[2], sum(counts)])
print(agree_line("the counts", "OpenCV calcHist", ours, theirs, float_scale=1, unit="pixels per bin"))
PY
)

python3 - "$work" "$agreement" <<'PY'
import sys
values = {}
for name in (sys.argv[1] + "/ours.txt", sys.argv[1] + "/opencv.txt"):
    for line in open(name):
        key, value = line.strip().split("=")
        values[key] = float(value)
for part in ("red", "all"):
    ratio = values[f"count_{part}_seconds"] / max(values[f"opencv_{part}_seconds"], 1e-9)
    print(f"{part}: ours / OpenCV = {ratio:.2f} (goal 1.0 or less)")
    print(sys.argv[2])
PY
