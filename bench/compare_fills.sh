#!/usr/bin/env bash
# Linear and radial gradient fills of a 4000 x 3000 8-bit RGBA bitmap beside pixman's gradient
# images, and the background eraser's contiguous search over one 4000 x 3000 region beside
# OpenCV's floodFill, in turn; prints the ratio of CPU times (ours / theirs) of each.
#
#   bench/compare_fills.sh [build folder] [pairs]     (defaults: build, 5)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
pairs=${2:-5}
ours="$build/bench/fill_bench"
pixman="$build/bench/pixman_gradients"
"$here/install_peers.sh" libpixman-1-dev python3-opencv
if [ ! -x "$ours" ] || [ ! -x "$pixman" ]; then
  echo "Build the benchmarks first: cmake -S . -B $build && cmake --build $build --target fill_bench pixman_gradients" >&2
  exit 1
fi

for kind in Linear Radial; do
  echo "== ${kind,,} gradient, 4000 x 3000: ours (A) against pixman (B) =="
  /usr/bin/python3 "$here/paired_cpu.py" --runs "$pairs" --label-a "fill rasteriser" --label-b "pixman" \
    -- "$ours" --benchmark_filter="^${kind}Fill" --benchmark_format=json \
    -- "$pixman" "${kind,,}"
done
echo "== contiguous search, 4000 x 3000: background eraser (A) against OpenCV floodFill (B) =="
/usr/bin/python3 "$here/paired_cpu.py" --runs "$pairs" --label-a "background eraser" --label-b "OpenCV floodFill" \
  -- "$ours" --benchmark_filter="^BgEraseSearch" --benchmark_format=json \
  -- /usr/bin/python3 "$here/bg_erase_opencv.py"
