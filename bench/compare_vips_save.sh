#!/usr/bin/env bash
# Saving ten 4000 x 3000 layers (TenLayerDocument.h) as a layered file, beside vips saving the
# same layers as a ten-page TIFF, and the ratio of their CPU times (user + system, every thread;
# each side a whole process that pays its own start). Both read the layers from the same
# uncompressed vips file and write deflate-compressed pictures: ours a native document (each
# layer a PNG at compression 6, each row with the filter that suits it), vips a TIFF with the
# horizontal predictor. The file sizes are printed: a faster save that writes a bigger file is
# no gain. Last, how far the pixels of the saved document, opened again, lie from the layers.
#
#   bench/compare_vips_save.sh [build folder] [pairs]     (defaults: build, 5)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
pairs=${2:-5}
ours="$build/bench/open_files"
[ -x "$ours" ] || { echo "Build the benchmark first: cmake --build $build --target open_files" >&2; exit 1; }
"$here/install_peers.sh" libvips-tools python3-numpy
export VIPS_CONCURRENCY=$(nproc)

memory=/dev/shm
[ -d "$memory" ] && [ -w "$memory" ] || memory=${TMPDIR:-/tmp}
work=$(mktemp -d "$memory/save.XXXXXX")
trap 'rm -rf "$work"' EXIT
"$ours" make "$work"
rm "$work/layers.Vxd" "$work/picture.v"

echo "== ten layers saved as a native document (A) against vips tiffsave, ten deflate pages (B) =="
/usr/bin/python3 "$here/paired_cpu.py" --runs "$pairs" --label-a "save native" --label-b "vips tiffsave" \
  -- "$ours" save "$work" \
  -- vips tiffsave "$work/layers.v" "$work/saved.tif" --compression deflate --predictor horizontal --page-height 3000
echo "file bytes: native $(stat -c %s "$work/saved.Vxd"), TIFF $(stat -c %s "$work/saved.tif")"
"$ours" open "$work/saved.Vxd" --dump "$work/ours.pam"
vips rawsave "$work/layers.v" "$work/layers.rgba"
/usr/bin/python3 "$here/agree.py" "the saved document" "the layers" "$work/ours.pam" "raw:4000x30000x4:$work/layers.rgba"
