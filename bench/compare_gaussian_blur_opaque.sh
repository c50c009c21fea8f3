#!/usr/bin/env bash
# compare_gaussian_blur.sh on an opaque picture (the same noise with alpha 255 throughout,
# which our blur takes in its fixed-point form): ours beside libvips' gaussblur and OpenCV's
# GaussianBlur, in paired rounds, CPU time of each and the ratios (side_by_side.py).
#
#   bench/compare_gaussian_blur_opaque.sh [build folder] [rounds]     (defaults: build, 5)
exec bash "$(dirname "$0")/side_by_side.sh" gaussian-opaque gaussian_blur_bench "${1:-build}" "${2:-5}" \
  libvips-dev pkg-config gcc python3-opencv
