#!/usr/bin/env bash
# Rebuilding the Layers tree of a 40-layer 4000 x 3000 document (40 thumbnails of 56 pixels)
# beside OpenCV's bilinear resize of the same 40 pictures to the same size, in turn, and the
# ratio of their CPU times. Both sides take about 4 source pixels per thumbnail pixel, on one
# thread (layers_tree_opencv.py says why not INTER_AREA); ours also builds the tree's rows.
# Then how far the thumbnails of the ten kinds of layer agree (each side once more, untimed; the
# program's layers carry a little noise that OpenCV's pictures lack).
#
#   bench/compare_layers_tree.sh [build folder] [pairs]     (defaults: build, 5)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
pairs=${2:-5}
tree="$build/bench/layers_tree_bench"
if [ ! -x "$tree" ]; then
  echo "Build the benchmark first: cmake --build $build --target layers_tree_bench" >&2
  exit 1
fi
"$here/install_peers.sh" python3-opencv python3-numpy
results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT

echo "== Layers tree rebuild, 40 layers of 4000 x 3000 (A) against OpenCV resize INTER_LINEAR (B) =="
/usr/bin/python3 "$here/paired_cpu.py" --runs "$pairs" --label-a "Layers tree" --label-b "OpenCV resize" \
  -- "$tree" --benchmark_filter='^LayersTreeRebuild/' --benchmark_format=json \
  -- /usr/bin/python3 "$here/layers_tree_opencv.py"
QT_QPA_PLATFORM=offscreen "$tree" --dump "$results/ours.pam"
/usr/bin/python3 "$here/layers_tree_opencv.py" --dump "$results/opencv.npy"
/usr/bin/python3 "$here/agree.py" "the thumbnails" "OpenCV resize" "$results/ours.pam" "$results/opencv.npy"
