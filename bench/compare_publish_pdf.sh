#!/usr/bin/env bash
# File > Publish as PDF of a 4000 x 3000 picture with crop marks and 128-bit RC4 encryption
# (an open and a master password, printing not allowed) against img2pdf writing the same
# picture from an uncompressed BMP followed by qpdf --encrypt with the same passwords. Prints
# the ratio of CPU times (ours: the publish itself; theirs: both whole processes), then the
# CMYK (through the CMYK profile) and PDF/X-1a publishes beside the same pair. After each pair
# the sizes of the two files, and for RGB how far the pictures inside them agree (pdfimages).
# Goal: the RGB publish at most 1.5x the pair.
#
#   bench/compare_publish_pdf.sh [build folder] [pairs]     (defaults: build, 5)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
pairs=${2:-5}
ours="$build/bench/publish_pdf"
if [ ! -x "$ours" ]; then
  echo "Build the benchmark first: cmake --build $build --target publish_pdf" >&2
  exit 1
fi
"$here/install_peers.sh" img2pdf qpdf poppler-utils python3-opencv python3-numpy

memory=/dev/shm
[ -d "$memory" ] && [ -w "$memory" ] || memory=${TMPDIR:-/tmp}
work=$(mktemp -d "$memory/publish.XXXXXX")
trap 'rm -rf "$work"' EXIT

QT_QPA_PLATFORM=offscreen "$ours" make "$work/picture.bmp"
theirs=(sh -c 'img2pdf --output "$1/img2pdf.pdf" "$1/picture.bmp" &&
  qpdf --allow-weak-crypto --encrypt open master 128 --print=none -- "$1/img2pdf.pdf" "$1/theirs.pdf"' sh "$work")

for mode in rgb cmyk pdfx; do
  echo
  echo "== publish $mode with crop marks (A) against img2pdf + qpdf --encrypt 128 (B) =="
  QT_QPA_PLATFORM=offscreen /usr/bin/python3 "$here/paired_cpu.py" --runs "$pairs" --label-a "publish $mode" \
    --label-b "img2pdf + qpdf" -- "$ours" publish "$work/ours.pdf" "$mode" -- "${theirs[@]}"
  ls -l "$work/ours.pdf" "$work/theirs.pdf" | awk '{print $5, $9}'
  if [ "$mode" = rgb ]; then
    pdfimages -upw open -png "$work/ours.pdf" "$work/ours-image"
    pdfimages -upw open -png "$work/theirs.pdf" "$work/theirs-image"
    /usr/bin/python3 "$here/agree.py" --channels 3 "the picture inside" "img2pdf" "$work/ours-image-000.png" \
      "$work/theirs-image-000.png"
  else
    echo "outputs: not comparable: ours writes $mode's picture in CMYK through the CMYK profile, img2pdf the RGB one"
  fi
done
