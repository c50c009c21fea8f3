#!/usr/bin/env bash
# Refine Border's matting worker beside OpenCV's alphamat infoFlow on the same 2000 x 2000
# picture and trimap, one thread each, and the ratio of their CPU times (no peer has our
# sampling matting, so the ratio compares costs of different methods); then the worker's wall
# time at 1 and 8 threads (the tile solve and the other stages spread over the processors).
# After the pair, how far each matte lies from the picture's true alpha (double precision) and
# from the other (each side once more, untimed).
#
#   bench/compare_opencv_matting.sh [build folder] [pairs]     (defaults: build, 3)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
pairs=${2:-3}
matting="$build/bench/bench_matting"
if [ ! -x "$matting" ]; then
  echo "Build the benchmark first: cmake --build $build --target bench_matting" >&2
  exit 1
fi
"$here/install_peers.sh" python3-opencv python3-numpy
results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT

echo "== matting (A) against alphamat infoFlow (B), no like peer: cost only; 2000 x 2000, 30-pixel band =="
/usr/bin/python3 "$here/paired_cpu.py" --runs "$pairs" --label-a "matting" --label-b "OpenCV infoFlow" \
  -- "$matting" 1 \
  -- /usr/bin/python3 "$here/matting_opencv.py"
"$matting" 1 --dump "$results/ours.pam" >/dev/null
/usr/bin/python3 "$here/matting_opencv.py" --dump "$results/opencv.npy"
/usr/bin/python3 - "$here" "$results" <<'PY'
import sys
import numpy as np
sys.path.insert(0, sys.argv[1])
from agree import agree_line, read_picture
y, x = np.mgrid[0:2000, 0:2000]
exact = np.clip((604 - np.hypot(x - 1000, y - 1000)) / 8, 0, 1)[:, :, None] * 255
ours, opencv = read_picture(sys.argv[2] + "/ours.pam"), read_picture(sys.argv[2] + "/opencv.npy")
print(agree_line("ours", "the true alpha", ours, exact, float_scale=1))
print(agree_line("OpenCV", "the true alpha", opencv, exact, float_scale=1))
print(agree_line("ours", "OpenCV infoFlow", ours, opencv))
PY

echo "== matting wall time at 1 and 8 threads =="
for threads in 1 8; do
  echo "threads=$threads $("$matting" "$threads" | grep wall_seconds)"
done
