#!/usr/bin/env bash
# The HDR merge engine beside OpenCV on three 4000 x 3000 8-bit brackets: the radiance merge
# with known curves (MergeDebevec), response-curve inference (CalibrateDebevec) and alignment
# (AlignMTB; ours fits a projective transform, AlignMTB a shift), each pair in turn, and the
# ratio of their CPU times. Each side times only the step inside its own process.
#
#   bench/compare_opencv_hdr.sh [build folder] [pairs]     (defaults: build, 3)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
pairs=${2:-3}
hdr="$build/bench/hdr_merge"
if [ ! -x "$hdr" ]; then
  echo "Build the benchmark first: cmake --build $build --target hdr_merge" >&2
  exit 1
fi
"$here/install_peers.sh" python3-opencv

for step in merge infer align; do
  echo "== HDR $step, 3 x 4000 x 3000, 8 bits (A) against OpenCV (B) =="
  /usr/bin/python3 "$here/paired_cpu.py" --runs "$pairs" --label-a "ours: $step" --label-b "OpenCV: $step" \
    -- "$hdr" "$step" 1 \
    -- /usr/bin/python3 "$here/hdr_merge_opencv.py" "$step" 1
done
