#!/usr/bin/env bash
# Healing 20 spots of radius 50 on a 6000 x 4000 picture (HealRegion, as the spot repair and the
# blemish tools heal) beside OpenCV's seamlessClone of the same source circles into the same
# targets, one thread each, CPU time, in turn, with the ratio pair by pair. Pin the script to one
# core (`taskset -c 3 bench/compare_opencv_heal.sh`) so that both sides run on the same. The
# checksums differ: both solve Poisson's equation over the patch, ours on the circle's own
# pixels, OpenCV through a sine transform over the patch's square with the target's gradients
# outside the circle; after the times the script prints how far the healed circles differ.
# They differ by some 15 levels on average: both keep the source's texture in place, but
# OpenCV's smooth shift over each circle strays from the plain Poisson solve on this pattern,
# whose ramps jump from 255 to 0 (a solve in doubles on the circle's pixels lies within about a
# level of ours, and within 4 when it follows the source's gradient across the circle's edge).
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
"$here/install_peers.sh" python3-opencv python3-numpy

echo "== heal, 20 spots of radius 50 on 6000 x 4000 (A) against OpenCV seamlessClone (B) =="
/usr/bin/python3 "$here/paired_cpu.py" --runs "$pairs" --label-a "HealRegion" --label-b "OpenCV seamlessClone" \
  -- "$heal" \
  -- /usr/bin/python3 "$here/heal_spots_opencv.py"

work=$(mktemp -d "${TMPDIR:-/tmp}/heal.XXXXXX")
trap 'rm -rf "$work"' EXIT
"$heal" "$work/ours.bgr" >/dev/null
/usr/bin/python3 "$here/heal_spots_opencv.py" "$work/opencv.bgr" >/dev/null
/usr/bin/python3 - "$work" <<'PY'
import sys
import numpy as np
# The healed circles (radius 50) of the 20 target squares, both sides' bytes.
side = 101
y, x = np.mgrid[0:side, 0:side] - 50
circle = x * x + y * y <= 50 * 50
ours, theirs = (np.fromfile(f"{sys.argv[1]}/{name}.bgr", np.uint8).reshape(-1, side, side, 3).astype(float)
                for name in ("ours", "opencv"))
difference = np.abs(ours - theirs)[:, circle]
print("outputs: ours against OpenCV seamlessClone over the healed circles: mean difference %.2f, "
      "largest difference %.0f (8-bit levels)" % (difference.mean(), difference.max()))
PY
