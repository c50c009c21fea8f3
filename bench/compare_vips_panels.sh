#!/usr/bin/env bash
# A fader move of the Levels, Curves and Unsharp Mask panels to a new 1600 x 1200 preview (the
# panel's whole path) beside libvips' maplut with the same table and its sharpen (indicative),
# on the same preview in memory, pair by pair (vips_panels_compare; goal: at or under vips' CPU time).
# The program is defined when libvips' development files are there at configure time.
#
#   bench/compare_vips_panels.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
"$here/install_peers.sh" libvips-dev pkg-config
if [ ! -x "$build/bench/vips_panels_compare" ]; then
  echo "Configure $build again and build the program: cmake $build && cmake --build $build --target vips_panels_compare" >&2
  exit 1
fi
"$build/bench/vips_panels_compare"
