#!/usr/bin/env bash
# Camera raw development of one 24 MP DNG (6000 x 4000) through the photo workspace's IRAW beside
# three command-line developers, and the bulk thumbnails of ten 24 MP pictures beside
# vipsthumbnail. Each comparison runs the two sides in turn (A B A B ..., bench/paired_cpu.py)
# and takes their CPU time (user + system, every thread, of the whole process tree: process
# start included) and the ratio pair by pair. Every side reads the same file and writes an
# uncompressed 16-bit RGB picture of 6000 x 4000 (144 MB):
#   ours          maps the DNG, develops it with LibRaw (camera white balance, sRGB, 16 bits)
#                 and writes 16-bit PAM (big-endian samples);
#   dcraw_emu     (libraw-bin) the same library doing the same work (-6 -w -o 1), mapping the
#                 file (-mmap) and writing 16-bit PPM (big-endian samples): the ratio is our
#                 overhead (goal 1.0 or less);
#   RawTherapee   (its neutral profile, the raw border set to 0 so that it keeps every pixel) and
#   darktable     (its default pipeline) develop with their own demosaic, colour and tone, other
#                 work, so their rows say how fast, not how alike (goal: not slower than
#                 either), into uncompressed 16-bit TIFF;
#   thumbnails    ours reads each vips file and writes its 80-pixel thumbnail as a vips file, as
#                 vipsthumbnail --size 80 does (goal 1.5 or less).
# The last developed pictures of ours and dcraw_emu are compared (agree.py).
#
#   bench/compare_raw_develop.sh [build folder] [pairs]     (defaults: build, 5)
#
# Pin it to a few otherwise idle cores (`taskset -c 6,7 bench/compare_raw_develop.sh`).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
pairs=${2:-5}
ours="$build/bench/raw_develop"
if [ ! -x "$ours" ]; then
  echo "Build the benchmark first: cmake --build $build --target raw_develop" >&2
  exit 1
fi
"$here/install_peers.sh" libraw-bin libvips-tools rawtherapee darktable python3-opencv python3-numpy

memory=/dev/shm
[ -d "$memory" ] && [ -w "$memory" ] || memory=${TMPDIR:-/tmp}
work=$(mktemp -d "$memory/raw-develop-compare.XXXXXX")
trap 'rm -rf "$work"' EXIT
"$ours" make "$work"
printf '[Version]\nAppVersion=5.9\nVersion=349\n\n[RAW Bayer]\nBorder=0\n' >"$work/no-border.pp3"

paired() {
  local peer=$1
  shift
  /usr/bin/python3 "$here/paired_cpu.py" --runs "$pairs" --label-a ours --label-b "$peer" "$@"
}

echo "== Raw development of a 24 MP DNG: ours (A) against dcraw_emu (B) =="
paired dcraw_emu -- "$ours" develop "$work/picture.dng" "$work/ours.pam" \
  -- dcraw_emu -6 -w -o 1 -mmap -Z "$work/dcraw.ppm" "$work/picture.dng"
/usr/bin/python3 "$here/agree.py" --channels 3 "the developed picture" "dcraw_emu" "$work/ours.pam" "$work/dcraw.ppm"

echo "== Raw development of a 24 MP DNG: ours (A) against RawTherapee (B) =="
paired RawTherapee -- "$ours" develop "$work/picture.dng" "$work/ours.pam" \
  -- rawtherapee-cli -Y -b16 -t -p "$work/no-border.pp3" -o "$work/rt.tif" -c "$work/picture.dng"
echo "outputs: ours against RawTherapee: different work: its own demosaic, colour and tone defaults"

echo "== Raw development of a 24 MP DNG: ours (A) against darktable (B) =="
paired darktable -- "$ours" develop "$work/picture.dng" "$work/ours.pam" \
  -- darktable-cli "$work/picture.dng" "$work/dt.tif" --core --configdir "$work/dt" \
  --conf plugins/imageio/format/tiff/bpp=16 --conf plugins/imageio/format/tiff/compress=0 \
  --conf plugins/imageio/storage/disk/overwrite=1
echo "outputs: ours against darktable: different work: its own demosaic, colour and tone defaults"

echo "== Thumbnails of ten 24 MP pictures at 80 pixels: ours (A) against vipsthumbnail (B) =="
paired vipsthumbnail -- "$ours" thumbnails "$work"/thumb-{0..9}.v \
  -- vipsthumbnail --size 80 -o "$work/%s-small.v" "$work"/thumb-{0..9}.v
echo "outputs: ours against vipsthumbnail: not comparable: the pictures are one flat colour, so any two reductions agree"
