#!/usr/bin/env bash
# The mesh warp tool's render of a 4000 x 3000 RGBA layer through a 4 x 4 mesh with one moved
# junction beside OpenCV's remap fed the same source positions (written once by mesh_warp
# --map), bilinear and bicubic, on one thread (CPU time) and on all threads (elapsed time),
# in turn, and the ratio of their times for each, and after each pair how far the two results
# agree (each side run once more for each kind, its result written).
#
# What each side's clock covers: ours goes from the mesh to the picture, as the tool does. It
# cuts every patch into quadrilaterals of at most 4 pixels a side, evaluates the warped and the
# source patch at their corners (not per pixel: no inverse of a patch is solved), scans them,
# stepping the source positions linearly along each row of a quadrilateral, and samples the
# source there; edges clamp to the nearest source pixel. OpenCV is handed every pixel's source
# position ready made (read from the map before its clock starts), so it only samples: the
# same number of threads, the same filter (bilinear or bicubic), clamped edges
# (BORDER_REPLICATE) and the same 4000 x 3000 output. The positions of the map are exact
# (each pixel's patch parameters solved for), ours interpolated across the quadrilaterals,
# which the agreement lines measure together with the filters' rounding (OpenCV mixes in 1/32
# pixel steps).
#
#   bench/compare_opencv_mesh_warp.sh [build folder] [pairs]     (defaults: build, 5)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
pairs=${2:-5}
warp="$build/bench/mesh_warp"
if [ ! -x "$warp" ]; then
  echo "Build the benchmark first: cmake --build $build --target mesh_warp" >&2
  exit 1
fi
"$here/install_peers.sh" python3-opencv python3-numpy

map=$(mktemp /tmp/mesh-warp-map.XXXXXX)
results=$(mktemp -d)
trap 'rm -rf "$map" "$results"' EXIT
"$warp" --map "$map"

for kind in bilinear bicubic; do
  "$warp" "$kind" all --dump "$results/ours.pam" >/dev/null
  /usr/bin/python3 "$here/mesh_warp_opencv.py" "$kind" all "$map" --dump "$results/opencv.npy" >/dev/null
  agreement=$(/usr/bin/python3 "$here/agree.py" "ours" "OpenCV remap" "$results/ours.pam" "$results/opencv.npy")
  for threads in 1 all; do
    echo "== mesh warp, 4000 x 3000, $kind, threads: $threads (A) against OpenCV remap (B) =="
    /usr/bin/python3 "$here/paired_cpu.py" --runs "$pairs" --label-a "mesh warp" --label-b "OpenCV remap" \
      -- "$warp" "$kind" "$threads" \
      -- /usr/bin/python3 "$here/mesh_warp_opencv.py" "$kind" "$threads" "$map"
    echo "$agreement"
  done
done
