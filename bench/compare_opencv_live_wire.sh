#!/usr/bin/env bash
# The magnetic lasso's live wire (seeding and the first path across the window) beside
# OpenCV's intelligent scissors (feature map, distance map and contour) on the same picture,
# for a 150 x 150 and a 600 x 600 window, in turn, and the ratio of their CPU times.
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
"$here/install_peers.sh" python3-opencv

for window in 150 600; do
  echo "== live wire, ${window} x ${window} window (A) against OpenCV IntelligentScissorsMB (B) =="
  /usr/bin/python3 "$here/paired_cpu.py" --runs "$pairs" --label-a "live wire" --label-b "OpenCV scissors" \
    -- "$wire" --benchmark_filter="LiveWire/${window}/" --benchmark_format=json \
    -- /usr/bin/python3 "$here/live_wire_opencv.py" "$window"
done
