#!/usr/bin/env bash
# Runs our resampling (Lanczos 3 to 50 % of a 5000 x 5000 RGBA picture, 8 bits per channel)
# beside libvips' resize (the operation `vips resize` runs) on the same picture, in paired
# rounds, and prints the CPU time of each and the ratio (side_by_side.py says how each is
# measured).
#
#   bench/compare_resample.sh [build folder] [rounds]     (defaults: build, 5)
exec bash "$(dirname "$0")/side_by_side.sh" resample resample_bench "${1:-build}" "${2:-5}" \
  libvips-dev pkg-config gcc python3-numpy
