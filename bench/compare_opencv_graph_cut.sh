#!/usr/bin/env bash
# One segmentation pass of the Smart Selection Brush (graph cut, coarse to fine), then Cutout
# Studio's cut of the same marks, each beside one iteration of OpenCV's grabCut on the same
# 2000 x 2000 picture and mask, one thread each, and the ratio of their CPU times. No peer has
# our cut (histogram colour models, coarse to fine); grabCut fits colour mixtures, so the ratio
# compares the costs of different methods. Then how far the foregrounds they find agree (each
# side once more, untimed; a mean of 2.55 levels is 1 % of the pixels on the other side).
#
#   bench/compare_opencv_graph_cut.sh [build folder] [pairs]     (defaults: build, 5)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
pairs=${2:-5}
cut="$build/bench/bench_graph_cut"
if [ ! -x "$cut" ]; then
  echo "Build the benchmark first: cmake --build $build --target bench_graph_cut" >&2
  exit 1
fi
"$here/install_peers.sh" python3-opencv python3-numpy
results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT

/usr/bin/python3 "$here/graph_cut_opencv.py" --dump "$results/opencv.npy"
for work in GraphCutPass CutoutStudioCut; do
  case $work in
    GraphCutPass) label="graph cut pass" ;;
    CutoutStudioCut) label="Cutout Studio cut" ;;
  esac
  echo "== $label (A) against grabCut (B), no like peer: cost only; 2000 x 2000, grabCut one iteration (GMM) =="
  /usr/bin/python3 "$here/paired_cpu.py" --runs "$pairs" --label-a "$label" --label-b "OpenCV grabCut" \
    -- "$cut" --benchmark_format=json --benchmark_filter="$work" \
    -- /usr/bin/python3 "$here/graph_cut_opencv.py"
  "$cut" --dump "$results/$work.pam" --benchmark_filter="$work"
  /usr/bin/python3 "$here/agree.py" "the foreground" "OpenCV grabCut" "$results/$work.pam" "$results/opencv.npy"
done
