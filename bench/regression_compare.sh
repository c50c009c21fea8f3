#!/usr/bin/env bash
# The script host's SaveRegressionImage of a four-layer 4000 x 3000 document (flatten, then
# PNG at maximum compression) beside ImageMagick writing the same flattened pixels as PNG at
# compression level 9, one process each, in turn; paired_cpu.py takes the ratio pair by pair.
# Goal: ours within 1.5 times ImageMagick's. Then the cost of one script call with its
# command session: 10,000 opacity changes on a 100 x 100 document through the binding beside
# the same commands run directly.
#
#   bench/regression_compare.sh [build folder] [pairs]     (defaults: build, 5)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
pairs=${2:-5}
ours="$build/bench/regression_image"
[ -x "$ours" ] || { echo "Build the benchmark first: cmake --build $build --target regression_image" >&2; exit 1; }
"$here/install_peers.sh" imagemagick-6.q16

work=$(mktemp -d /tmp/regression-compare.XXXXXX)
trap 'rm -rf "$work"' EXIT
"$ours" make "$work/flat.rgba"
magick_side=(convert-im6.q16 -size 4000x3000 -depth 8 "rgba:$work/flat.rgba" -define png:compression-level=9 "$work/magick.png")

echo "== regression image of 4 layers, 4000 x 3000 (A) against ImageMagick PNG level 9 of the flattened pixels (B) =="
"${magick_side[@]}"
echo "PNG bytes: ours $("$ours" image 1 | sed -n 's/^bytes=//p'), ImageMagick $(stat -c %s "$work/magick.png")"
/usr/bin/python3 "$here/paired_cpu.py" --runs "$pairs" --label-a "SaveRegressionImage" --label-b "convert PNG 9" \
  -- "$ours" image 1 \
  -- "${magick_side[@]}"

echo "== one script call with its command session =="
"$ours" calls 10000
