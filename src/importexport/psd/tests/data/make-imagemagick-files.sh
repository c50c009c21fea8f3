#!/usr/bin/env bash
# Writes the PSD files ImageMagick 6 saves of one small layered picture, for the reader's
# tests; run once where ImageMagick is installed, the results are checked in.
#   20 x 10 at 150 dpi; from the bottom: a red background, green 8 x 6 at (3, 2) and blue
#   5 x 5 at (12, 4), each opaque, without transparency channels.
#   im-zip.psd: RGB at 8 bits, layers ZIP-compressed (ImageMagick's way for -compress zip);
#   im-grey16.psd: greyscale at 16 bits, layers ZIP-compressed;
#   im-cmyk.psd: CMYK at 8 bits, PackBits.
set -euo pipefail
out="$(cd "$(dirname "$0")" && pwd)"
layers() {
  convert -size 20x10 xc:'rgb(200,30,30)' \( -size 8x6 xc:'rgb(20,200,40)' -repage +3+2 \) \
    \( -size 5x5 xc:'rgb(20,40,220)' -repage +12+4 \) \( -clone 0-2 -background none -flatten \) \
    -insert 0 -units PixelsPerInch -density 150 "$@"
}
layers -depth 8 -compress zip "$out/im-zip.psd"
layers -colorspace Gray -depth 16 -compress zip "$out/im-grey16.psd"
layers -colorspace CMYK -depth 8 -compress rle "$out/im-cmyk.psd"
