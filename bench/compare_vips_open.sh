#!/usr/bin/env bash
# Opening files in the program beside vips reading the same pixels, in turn, and the ratio of
# their CPU times (user + system, every thread; each side a whole process that pays its own
# start):
#   - a native document of ten 4000 x 3000 layers against `vips avg` of a ten-page TIFF of
#     the same layers (deflate, as the native format's pictures are);
#   - a 25-megapixel PNG against `vips avg` of the same file.
# Our side opens through the document template as File > Open does, without a window. After
# each pair, how far the pixels ours opened lie from those vips reads (both once more, untimed).
#
#   bench/compare_vips_open.sh [build folder] [pairs]     (defaults: build, 5)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
pairs=${2:-5}
ours="$build/bench/open_files"
if [ ! -x "$ours" ]; then
  echo "Build the benchmark first: cmake --build $build --target open_files" >&2
  exit 1
fi
"$here/install_peers.sh" libvips-tools python3-numpy
# vips starts as many threads as the machine has cores unless told: give it the cores this
# process may run on, as ours has.
export VIPS_CONCURRENCY=$(nproc)

memory=/dev/shm
[ -d "$memory" ] && [ -w "$memory" ] || memory=${TMPDIR:-/tmp}
work=$(mktemp -d "$memory/open.XXXXXX")
trap 'rm -rf "$work"' EXIT

echo "Making the files in $work..."
"$ours" make "$work"
vips tiffsave "$work/layers.v" "$work/layers.tif" --compression deflate --page-height 3000
vips pngsave "$work/picture.v" "$work/picture.png"
rm "$work/layers.v" "$work/picture.v"
ls -l "$work"

echo
echo "== ten-layer native document (A) against vips reading the ten-page TIFF (B) =="
/usr/bin/python3 "$here/paired_cpu.py" --runs "$pairs" --label-a "open native" --label-b "vips avg TIFF" \
  -- "$ours" open "$work/layers.Vxd" \
  -- vips avg "$work/layers.tif[n=-1]"
"$ours" open "$work/layers.Vxd" --dump "$work/ours.pam"
vips rawsave "$work/layers.tif[n=-1]" "$work/vips.rgba"
/usr/bin/python3 "$here/agree.py" "ours" "vips reading the TIFF" "$work/ours.pam" "raw:4000x30000x4:$work/vips.rgba"

echo
echo "== 25-megapixel PNG (A) against vips reading it (B) =="
/usr/bin/python3 "$here/paired_cpu.py" --runs "$pairs" --label-a "open PNG" --label-b "vips avg PNG" \
  -- "$ours" open "$work/picture.png" \
  -- vips avg "$work/picture.png"
"$ours" open "$work/picture.png" --dump "$work/ours.pam"
vips rawsave "$work/picture.png" "$work/vips.rgba"
/usr/bin/python3 "$here/agree.py" "ours" "vips reading the PNG" "$work/ours.pam" "raw:5000x5000x4:$work/vips.rgba"
