#!/usr/bin/env bash
# Healing 20 spots of radius 50 on a 6000 x 4000 picture (HealRegion, as the spot repair and the
# blemish tools heal) beside OpenCV's seamlessClone of the same source circles into the same
# targets, one thread each, CPU time, in turn, with the ratio pair by pair. Pin the script to one
# core (`taskset -c 3 bench/compare_opencv_heal.sh`) so that both sides run on the same. The
# checksums differ: both solve Poisson's equation over the patch, OpenCV through a sine
# transform on 3 channels.
#
#   bench/compare_opencv_heal.sh [build folder] [pairs]     (defaults: build, 5)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
pairs=${2:-5}
heal="$build/bench/heal_spots"
if [ ! -x "$heal" ]; then
  echo "Build the benchmark first: cmake --build $build --target heal_spots" >&2
  exit 1
fi
"$here/install_peers.sh" python3-opencv

echo "== heal, 20 spots of radius 50 on 6000 x 4000 (A) against OpenCV seamlessClone (B) =="
/usr/bin/python3 "$here/paired_cpu.py" --runs "$pairs" --label-a "HealRegion" --label-b "OpenCV seamlessClone" \
  -- "$heal" \
  -- /usr/bin/python3 "$here/heal_spots_opencv.py"
