#!/usr/bin/env bash
# Runs our Gaussian blur (sigma 10, edges extended; 5000 x 5000 RGBA, 8 bits per channel)
# beside libvips' gaussblur (the operation `vips gaussblur` runs) and OpenCV's GaussianBlur
# on the same picture, in paired rounds, and prints the CPU time of each and the ratios
# (side_by_side.py says how each is measured).
#
#   bench/compare_gaussian_blur.sh [build folder] [rounds]     (defaults: build, 5)
exec bash "$(dirname "$0")/side_by_side.sh" gaussian gaussian_blur_bench "${1:-build}" "${2:-5}" \
  libvips-dev pkg-config gcc python3-opencv
