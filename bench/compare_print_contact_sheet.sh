#!/usr/bin/env bash
# A contact sheet of twelve 4000 x 3000 pictures on a letter page at 300 dpi (2550 x 3300
# pixels): ours opens the pictures, prints the page through the printer render context into a
# bitmap and writes it as PNG; ImageMagick's montage tiles the same pictures 3 x 4 into a PNG of
# the same size (Debian's ImageMagick policy forbids PDF output, so both sides make pixels).
# Prints the ratio of CPU times (user + system, every thread, each a whole process). The two
# pages are not compared pixel by pixel: each lays the pictures out its own way.
# Goal: at most 1.0x montage.
#
#   bench/compare_print_contact_sheet.sh [build folder] [pairs]     (defaults: build, 5)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
pairs=${2:-5}
ours="$build/bench/print_contact_sheet"
if [ ! -x "$ours" ]; then
  echo "Build the benchmark first: cmake --build $build --target print_contact_sheet" >&2
  exit 1
fi
"$here/install_peers.sh" imagemagick-6.q16

memory=/dev/shm
[ -d "$memory" ] && [ -w "$memory" ] || memory=${TMPDIR:-/tmp}
work=$(mktemp -d "$memory/contact.XXXXXX")
trap 'rm -rf "$work"' EXIT

echo "Making the pictures in $work..."
QT_QPA_PLATFORM=offscreen "$ours" make "$work"

echo
echo "== contact sheet at 300 dpi (A) against montage (B) =="
QT_QPA_PLATFORM=offscreen /usr/bin/python3 "$here/paired_cpu.py" --runs "$pairs" --label-a "print contact sheet" \
  --label-b "montage 3x4" \
  -- "$ours" render "$work" "$work/ours.png" \
  -- montage-im6.q16 "$work"/p*.png -tile 3x4 -geometry 850x825+0+0 -background white "$work/theirs.png"
identify-im6.q16 "$work/ours.png" "$work/theirs.png"
# The two pages place the pictures at other sizes and places: a pixel difference would measure the layout.
echo "outputs: the page against montage: different work: the pictures lie at other sizes and places on the two pages"
