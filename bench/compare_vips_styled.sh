#!/usr/bin/env bash
# A native document with a text layer and layer effects (StyledDocument.h: five 3000 x 1886
# layers) saved and opened, beside vips writing and reading the same pixels, and the ratio of
# their CPU times (user + system, every thread; each side a whole process that pays its own
# start). vips is given the layers' own pixels (the text rasterised, the effects left to the
# composite) as five pages and the composite as one picture, as ours made them. The composite's
# PNG is written on both sides at compression 1 with every row filter tried on each row (vips'
# --filter all), as the native file writes it: the same filters chosen, row by row.
#   - save, layered: ours makes the document from the layers' pixels and saves it (each layer
#     a PNG at compression 6, the composite drawn and written as a PNG at compression 1, a
#     preview); vips writes the pages as a deflate TIFF with the horizontal predictor and the
#     composite it is given as a PNG at compression 1. Ours also draws the composite (the text
#     and the effects), which vips is not asked to do;
#   - save, flattened: both write the finished composite, given as pixels: ours reads it from
#     the vips file (mapped, as vips reads it), puts it in the document's pixel order and
#     writes it as the native file holds its composite; vips writes it with pngsave. The same
#     pixels in, the same kind of file out, and neither draws anything (after it, how far the
#     two files' pixels lie apart);
#   - the composite's drawing (ours alone: vips cannot draw text or layer effects): the CPU
#     seconds of drawing the document's composite as its save does, the median of the runs;
#   - open, layered: ours opens the document through the document template, as File > Open
#     does; vips reads the five pages of a deflate TIFF (`vips avg`);
#   - open, flattened: ours opens the composite's PNG; vips reads it.
# The file sizes are printed: a faster save that writes a bigger file is no gain. Last, how far
# the layers of the saved document, opened again, lie from the layers vips was given.
#
#   bench/compare_vips_styled.sh [build folder] [pairs]     (defaults: build, 5)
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
work=$(mktemp -d "$memory/styled.XXXXXX")
trap 'rm -rf "$work"' EXIT

echo "Making the files in $work..."
"$ours" make-styled "$work"
vips tiffsave "$work/styled-layers.v" "$work/styled.tif" --compression deflate --page-height 1886
vips pngsave "$work/styled-flat.v" "$work/styled-flat.png" --compression 1
ls -l "$work"
pair() { /usr/bin/python3 "$here/paired_cpu.py" --runs "$pairs" "$@"; }

echo
echo "== save, layered: the native document (A) against vips tiffsave of the layers and pngsave of the composite (B) =="
pair --label-a "save native" --label-b "vips tiffsave + pngsave" \
  -- "$ours" save-styled "$work" \
  -- sh -c "vips tiffsave '$work/styled-layers.v' '$work/saved.tif' --compression deflate --predictor horizontal --page-height 1886 && vips pngsave '$work/styled-flat.v' '$work/saved.png' --compression 1 --filter all"
echo "file bytes: native $(stat -c %s "$work/saved-styled.Vxd"), TIFF + PNG $(($(stat -c %s "$work/saved.tif") + $(stat -c %s "$work/saved.png")))"

echo
echo "== save, flattened: the composite given as pixels written (A) against vips pngsave of it (B) =="
pair --label-a "write composite" --label-b "vips pngsave" \
  -- "$ours" write-composite "$work" \
  -- vips pngsave "$work/styled-flat.v" "$work/saved.png" --compression 1 --filter all
echo "file bytes: ours $(stat -c %s "$work/flattened-styled.png"), vips $(stat -c %s "$work/saved.png")"
/usr/bin/python3 "$here/agree.py" "the composite ours wrote" "the composite" "$work/flattened-styled.png" "$work/saved.png"

echo
echo "== the composite's drawing, ours alone (no peer draws text or layer effects) =="
for run in $(seq "$pairs"); do "$ours" draw-styled "$work"; done | /usr/bin/python3 -c '
import statistics, sys
seconds = [float(line.split("=", 1)[1]) for line in sys.stdin if line.startswith("cpu_seconds=")]
print(f"drawing CPU s  median {statistics.median(seconds):9.4f}  min {min(seconds):9.4f}  max {max(seconds):9.4f}   ({len(seconds)} runs)")'

echo
echo "== open, layered: the native document (A) against vips reading the five-page TIFF (B) =="
pair --label-a "open native" --label-b "vips avg TIFF" \
  -- "$ours" open "$work/styled.Vxd" \
  -- vips avg "$work/styled.tif[n=-1]"

echo
echo "== open, flattened: the composite's PNG (A) against vips reading it (B) =="
pair --label-a "open PNG" --label-b "vips avg PNG" \
  -- "$ours" open "$work/styled-flat.png" \
  -- vips avg "$work/styled-flat.png"

# The saved document's layers, the text layer drawn at its place on the canvas, against the
# layers vips was given.
"$ours" open "$work/saved-styled.Vxd" --dump "$work/ours.pam"
vips rawsave "$work/styled-layers.v" "$work/layers.rgba"
/usr/bin/python3 "$here/agree.py" "the saved document" "the layers" "$work/ours.pam" "raw:3000x9430x4:$work/layers.rgba"
