#!/usr/bin/env bash
# An export optimiser pane encoding a 4000 x 3000 photograph, as it does when its settings
# change (the median CPU time of 3 encodings that the benchmark reports), beside the tools that
# make the same kind of file from the same picture, each a whole process (reading its input
# included), in turn:
#   - a 256-colour PNG beside pngquant 256 on the PNG;
#   - a lossless PNG at the highest compression beside optipng -o2 on the PNG;
#   - JPEG at quality 85 beside cjpeg -optimize from the same pixels (PPM, raw) and beside
#     jpegoptim bringing a quality-95 JPEG of them down to 85 (its decoding included).
# paired_cpu.py takes the ratio pair by pair. The sizes of the files are printed first: a
# faster encoder that writes a bigger file is no gain. After each pair, how far each side's
# decoded file lies from the photograph it encoded (agree.py).
# Then File > Export itself, offscreen: the seconds from the command to the optimiser's window
# shown and from its Export to the file written, and the whole export of the photograph (the
# program opening it, flattening, the window, the encoding and the write) beside vips writing
# the same file from the same PNG with the same settings (pngsave at compression 6 with every
# row filter tried, as ours does; jpegsave at quality 85).
#
#   bench/compare_export_optimizer.sh [build folder] [pairs]     (defaults: build, 3)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
pairs=${2:-3}
ours="$build/bench/export_optimizer"
[ -x "$ours" ] || { echo "Build the benchmark first: cmake --build $build --target export_optimizer" >&2; exit 1; }
"$here/install_peers.sh" pngquant optipng jpegoptim libjpeg-turbo-progs libvips-tools python3-opencv python3-numpy
# How far a written file's pixels lie from the photograph's.
from_photo() { /usr/bin/python3 "$here/agree.py" --channels 3 "$1" "the photograph" "$2" "$work/photo.png"; }

memory=/dev/shm
[ -d "$memory" ] && [ -w "$memory" ] || memory=${TMPDIR:-/tmp}
work=$(mktemp -d "$memory/exportoptimizer.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/jo"
"$ours" make "$work"

size() { stat -c %s "$1"; }
"$ours" encode "$work/photo.png" png256 "$work/ours256.png" 1 >/dev/null
pngquant --force --output "$work/pngquant.png" 256 "$work/photo.png"
"$ours" encode "$work/photo.png" png "$work/ours.png" 1 >/dev/null
optipng -quiet -o2 -out "$work/optipng.png" "$work/photo.png"
"$ours" encode "$work/photo.png" jpeg85 "$work/ours.jpg" 1 >/dev/null
cjpeg -optimize -quality 85 -outfile "$work/cjpeg.jpg" "$work/photo.ppm"
jpegoptim -q -m85 --stdout "$work/photo.jpg" >"$work/jpegoptim.jpg"
echo "256-colour PNG bytes: ours $(size "$work/ours256.png"), pngquant $(size "$work/pngquant.png")"
echo "PNG bytes: ours $(size "$work/ours.png"), optipng -o2 $(size "$work/optipng.png")"
echo "JPEG 85 bytes: ours $(size "$work/ours.jpg"), cjpeg -optimize $(size "$work/cjpeg.jpg"), jpegoptim $(size "$work/jpegoptim.jpg")"

echo "== 256-colour PNG (A) against pngquant 256 (B) =="
/usr/bin/python3 "$here/paired_cpu.py" --runs "$pairs" --label-a "optimiser PNG 256" --label-b "pngquant 256" \
  -- "$ours" encode "$work/photo.png" png256 "$work/ours256.png" 3 \
  -- pngquant --force --output "$work/pngquant.png" 256 "$work/photo.png"
from_photo ours "$work/ours256.png"
from_photo pngquant "$work/pngquant.png"
echo "== lossless PNG at the highest compression (A) against optipng -o2 (B) =="
/usr/bin/python3 "$here/paired_cpu.py" --runs "$pairs" --label-a "optimiser PNG" --label-b "optipng -o2" \
  -- "$ours" encode "$work/photo.png" png "$work/ours.png" 3 \
  -- optipng -quiet -clobber -o2 -out "$work/optipng.png" "$work/photo.png"
from_photo ours "$work/ours.png"
from_photo optipng "$work/optipng.png"
echo "== JPEG quality 85 (A) against cjpeg -optimize (B) =="
/usr/bin/python3 "$here/paired_cpu.py" --runs "$pairs" --label-a "optimiser JPEG 85" --label-b "cjpeg -optimize" \
  -- "$ours" encode "$work/photo.png" jpeg85 "$work/ours.jpg" 3 \
  -- cjpeg -optimize -quality 85 -outfile "$work/cjpeg.jpg" "$work/photo.ppm"
from_photo ours "$work/ours.jpg"
from_photo cjpeg "$work/cjpeg.jpg"
echo "== JPEG quality 85 (A) against jpegoptim -m85 (B) =="
/usr/bin/python3 "$here/paired_cpu.py" --runs "$pairs" --label-a "optimiser JPEG 85" --label-b "jpegoptim -m85" \
  -- "$ours" encode "$work/photo.png" jpeg85 "$work/ours.jpg" 3 \
  -- jpegoptim -q -f -o -m85 --dest="$work/jo" "$work/photo.jpg"
from_photo ours "$work/ours.jpg"
from_photo jpegoptim "$work/jo/photo.jpg"

echo "== File > Export, offscreen: window shown and Export to file written (seconds) =="
for kind in png6 jpeg85; do
  echo "$kind: $("$ours" export "$work/photo.png" "$kind" "$work/export-$kind" 2>/dev/null | tr '\n' ' ')"
done
echo "== File > Export as PNG at compression 6 (A) against vips pngsave --compression 6 --filter all (B) =="
/usr/bin/python3 "$here/paired_cpu.py" --runs "$pairs" --label-a "File > Export PNG" --label-b "vips pngsave" \
  -- "$ours" export "$work/photo.png" png6 "$work/export.png" \
  -- vips pngsave "$work/photo.png" "$work/vips.png" --compression 6 --filter all
echo "PNG bytes: ours $(size "$work/export.png"), vips $(size "$work/vips.png")"
echo "== File > Export as JPEG 85 (A) against vips jpegsave --Q 85 (B) =="
/usr/bin/python3 "$here/paired_cpu.py" --runs "$pairs" --label-a "File > Export JPEG 85" --label-b "vips jpegsave" \
  -- "$ours" export "$work/photo.png" jpeg85 "$work/export.jpg" \
  -- vips jpegsave "$work/photo.png" "$work/vips.jpg" --Q 85
echo "JPEG 85 bytes: ours $(size "$work/export.jpg"), vips $(size "$work/vips.jpg")"
from_photo ours "$work/export.jpg"
from_photo vips "$work/vips.jpg"
