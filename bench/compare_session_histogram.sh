#!/usr/bin/env bash
# The session histogram's count of a 6000 x 4000 RGBA picture beside OpenCV's calcHist of its
# red, green and blue on the same bytes, each timed around the call (python3-opencv, one
# thread). Goal: ours at or under OpenCV's time. Then how far the counts agree: levels 1 to
# 255 of red, green and blue (ours leaves level 0 uncounted).
#
#   bench/compare_session_histogram.sh [build folder]     (default: build)
set -euo pipefail
build=${1:-build}
bench="$build/bench/corvane_engine_bench"
if [ ! -x "$bench" ]; then
  echo "Build the benchmark first: cmake --build $build --target corvane_engine_bench" >&2
  exit 1
fi
"$(dirname "$0")/install_peers.sh" python3-opencv
work=$(mktemp -d /tmp/session-histogram.XXXXXX)
trap 'rm -rf "$work"' EXIT
"$bench" "$work" | tee "$work/ours.txt"
/usr/bin/python3 - "$work" "$(cd "$(dirname "$0")" && pwd)" <<'PY'
import statistics, sys, time
import cv2
import numpy as np
cv2.setNumThreads(1)
pixels = np.fromfile(sys.argv[1] + "/source.rgba", np.uint8).reshape(4000, 6000, 4)
times = []
for _ in range(5):
    start = time.process_time()
    for channel in range(3):
        cv2.calcHist([pixels], [channel], None, [256], [0, 256])
    times.append(time.process_time() - start)
opencv = statistics.median(times)
values = dict(line.strip().split("=") for line in open(sys.argv[1] + "/ours.txt"))
print(f"opencv_seconds={opencv:.4f}")
print(f"ours / OpenCV = {float(values['histogram_seconds']) / max(opencv, 1e-9):.2f} (goal 1.0 or less)")
sys.path.insert(0, sys.argv[2])
from agree import agree_line
ours = np.fromfile(sys.argv[1] + "/histogram.u32", np.uint32).reshape(4, 256)[:3, 1:].astype(float)
theirs = np.stack([cv2.calcHist([pixels], [c], None, [256], [0, 256])[1:, 0] for c in range(3)]).astype(float)
print(agree_line("the counts", "OpenCV calcHist", ours, theirs, float_scale=1, unit="pixels per bin"))
PY
