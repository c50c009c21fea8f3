#!/usr/bin/env bash
# Runs our Gaussian blur (sigma 10), unsharp mask (sigma 2, amount 1), median (radius 5) and
# twirl (180 degrees) on one 5000 x 5000 RGBA picture beside `vips gaussblur`, `sharpen`,
# `rank 11 11 60` and `mapim`, and beside OpenCV's GaussianBlur, GaussianBlur + addWeighted,
# medianBlur 11 and remap, on one thread and on all, and prints the ratios
# (compare_filters.py says how each is measured). Installs libvips and python3-opencv when
# missing: only this script does, never the program's own install.
#
#   bench/compare_filters.sh [build folder] [runs] [wall]     (defaults: build, 3, CPU time)
set -euo pipefail
here=$(dirname "$0")
build=${1:-build}
bash "$here/install_peers.sh" libvips-dev pkg-config gcc python3-opencv python3-numpy
if [ ! -x "$build/bench/filters_compare" ]; then
  echo "Build the benchmark first: cmake -B $build -DLUMVEX_BENCH=ON && cmake --build $build --target filters_compare" >&2
  exit 1
fi
exec /usr/bin/python3 "$here/compare_filters.py" "$build" "${2:-3}" ${3:+"$3"}
