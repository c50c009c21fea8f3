#!/usr/bin/env bash
# The spot-repair patch search for a 64 x 64 target in the middle of a 6000 x 4000 RGBA picture,
# and OpenCV's matchTemplate with TM_SQDIFF over the same picture's colour channels, each timed
# around the call by CPU time (python3-opencv, one thread). The two do not do the same work:
# ours scores the positions of a grid of an eighth of the target's size (one position in 64)
# and stops a comparison once it passes the best so far, while matchTemplate scores every
# position through a correlation of the whole picture, which cannot be asked for a grid. So the
# two times are printed side by side without a ratio. The like-for-like comparison of a search
# that scores every position is the blemish remover's, in compare_opencv_colour_range.sh.
#
#   bench/compare_patch_search.sh [build folder]     (default: build)
set -euo pipefail
build=${1:-build}
bench="$build/bench/corvane_engine_bench"
if [ ! -x "$bench" ]; then
  echo "Build the benchmark first: cmake --build $build --target corvane_engine_bench" >&2
  exit 1
fi
"$(dirname "$0")/install_peers.sh" python3-opencv
work=$(mktemp -d /tmp/patch-search.XXXXXX)
trap 'rm -rf "$work"' EXIT
"$bench" "$work" | tee "$work/ours.txt"
/usr/bin/python3 - "$work" <<'PY'
import statistics, sys, time
import cv2
import numpy as np
cv2.setNumThreads(1)
pixels = np.ascontiguousarray(np.fromfile(sys.argv[1] + "/source.rgba", np.uint8).reshape(4000, 6000, 4)[:, :, :3])
target = pixels[2000 - 32:2000 + 32, 3000 - 32:3000 + 32].copy()
times = []
for _ in range(5):
    start = time.process_time()
    cv2.matchTemplate(pixels, target, cv2.TM_SQDIFF)
    times.append(time.process_time() - start)
opencv = statistics.median(times)
values = dict(line.strip().split("=") for line in open(sys.argv[1] + "/ours.txt"))
print(f"opencv_seconds={opencv:.4f}")
print(f"ours {float(values['patch_seconds']):.4f} s on a grid of one position in 64, OpenCV {opencv:.4f} s on every "
      "position: different work, no ratio")
print("outputs: not comparable: ours leaves out the places that overlap the target, matchTemplate finds the target "
      "itself at a difference of 0")
PY
