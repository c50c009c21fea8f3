#!/usr/bin/env bash
# A 4000 x 3000 RGBA layer turned by 7 degrees and scaled by 1.1 through CUndoTransform::Apply
# (bilinear) beside OpenCV's warpAffine on the same size and transform; prints the ratio of
# CPU times (ours / OpenCV's). Then how far the two agree on our noise (each side once more,
# untimed): colours premultiplied by alpha, since ours resamples premultiplied and OpenCV
# each channel on its own.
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
/usr/bin/python3 - "$here" "$results" <<'PY'
import sys
import numpy as np
sys.path.insert(0, sys.argv[1])
from agree import agree_line, read_picture
def premultiplied(pixels):
    alpha = pixels[:, :, 3:].astype(np.float32)
    return np.concatenate([pixels[:, :, :3] * alpha / 255, alpha], axis=2)
ours, theirs = read_picture(sys.argv[2] + "/ours.pam"), read_picture(sys.argv[2] + "/opencv.npy")
print(agree_line("ours", "OpenCV warpAffine", premultiplied(ours), premultiplied(theirs), "premultiplied", float_scale=1))
PY
