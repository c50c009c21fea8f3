#!/usr/bin/env bash
# Rasterising a mask's regions at 6000 x 4000 with anti-aliased edges (CFilterParamsMask::
# GenerateMask, 50 wavy polygons of 64 corners, some overlapping) beside OpenCV's fillPoly with
# LINE_AA on the same polygons, one thread each, CPU time from the allocation of a new cleared
# 8-bit mask to the end of the fill, in turn, with the ratio pair by pair. Both fill by the
# even-odd rule (the overlaps are holes on both sides). The mask has none of its refinements
# (Select mode, no expansion, no feather, full opacity), so GenerateMask only fills. Edges
# differ in kind: ours is the exact covered area of each pixel; OpenCV fills the inside solid
# and draws a one-pixel anti-aliased line along each edge over it, a cheaper edge that reaches up to about a pixel further out (the largest differences of the
# masks, all of them OpenCV above ours, lie along shallow edges and in narrow gaps). OpenCV
# puts integer points at pixel centres, the mask at pixel corners: the peer's points go in
# half a pixel up and to the left. The covered areas printed should agree to a small fraction,
# and so should the masks (each side once more, untimed, then agree.py). Pin the script to one
# core (`taskset -c 3 bench/compare_opencv_mask_raster.sh`).
#
#   bench/compare_opencv_mask_raster.sh [build folder] [pairs]     (defaults: build, 5)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
pairs=${2:-5}
raster="$build/bench/mask_raster"
if [ ! -x "$raster" ]; then
  echo "Build the benchmark first: cmake --build $build --target mask_raster" >&2
  exit 1
fi
"$here/install_peers.sh" python3-opencv python3-numpy
results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT

echo "== mask regions filled anti-aliased at 6000 x 4000 (A) against OpenCV fillPoly LINE_AA (B) =="
/usr/bin/python3 "$here/paired_cpu.py" --runs "$pairs" --label-a "GenerateMask" --label-b "OpenCV fillPoly" \
  -- "$raster" \
  -- /usr/bin/python3 "$here/mask_raster_opencv.py"
"$raster" --dump "$results/ours.pam" >/dev/null
/usr/bin/python3 "$here/mask_raster_opencv.py" --dump "$results/opencv.npy" >/dev/null
/usr/bin/python3 "$here/agree.py" "the mask" "OpenCV fillPoly" "$results/ours.pam" "$results/opencv.npy"
