#!/usr/bin/env bash
# Times `vips resize 0.5` and `vips rot d90` on a 4000 x 3000 RGBA picture of noise held in
# vips' own uncompressed format, then runs image_transform_bench for the same work through
# the Image Size and Rotate commands. Files go to a temporary folder that is removed after.
#
#   bench/compare_vips_transform.sh [build folder]     (default: build)
set -euo pipefail
build=${1:-build}
command -v vips >/dev/null || { echo "vips is needed (Debian package libvips-tools)" >&2; exit 1; }
[ -x "$build/bench/image_transform_bench" ] || { echo "Build image_transform_bench first" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
vips gaussnoise "$work/noise.v" 4000 3000
vips bandjoin "$work/noise.v $work/noise.v $work/noise.v $work/noise.v" "$work/bands.v"
vips cast "$work/bands.v" "$work/rgba.v" uchar
for op in "resize $work/rgba.v $work/half.v 0.5" "rot $work/rgba.v $work/turned.v d90"; do
  start=$(date +%s.%N)
  vips $op
  end=$(date +%s.%N)
  echo "vips ${op%% *}: $(echo "($end - $start) * 1000" | bc) ms"
done
"$build/bench/image_transform_bench"
