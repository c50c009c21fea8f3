#!/usr/bin/env bash
# Refine Border's matting worker beside OpenCV's alphamat infoFlow on the same 2000 x 2000
# picture and trimap, one thread each, and the ratio of their CPU times; then the worker's wall
# time at 1 and 8 threads (the tile solve and the other stages spread over the processors).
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
"$here/install_peers.sh" python3-opencv

echo "== matting, 2000 x 2000, 30-pixel band (A) against OpenCV alphamat infoFlow (B) =="
/usr/bin/python3 "$here/paired_cpu.py" --runs "$pairs" --label-a "matting" --label-b "OpenCV infoFlow" \
  -- "$matting" 1 \
  -- /usr/bin/python3 "$here/matting_opencv.py"

echo "== matting wall time at 1 and 8 threads =="
for threads in 1 8; do
  echo "threads=$threads $("$matting" "$threads" | grep wall_seconds)"
done
