#!/usr/bin/env bash
# Layered PSD files of ten 4000 x 3000 layers, RLE-packed, read and written by the program beside
# ImageMagick and GIMP, in turn, and the ratio of their CPU times (user + system, every thread;
# each side a whole process that pays its own start):
#   - reading: ours against `convert-im6.q16 in.psd null:`;
#   - reading and writing the same layers: ours against `convert-im6.q16 in.psd out.psd`;
#   - reading: ours against GIMP loading the file in batch mode, its start-up alone taken away.
# Goal: reading and writing each within 1.5x ImageMagick's CPU time. After each pair, how far
# the outputs agree: the layers ours read beside ImageMagick's (colour only: ImageMagick folds
# each layer's opacity into its alpha), and the two files written as ImageMagick reads them.
#
#   bench/compare_psd.sh [build folder] [pairs]     (defaults: build, 5)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
pairs=${2:-5}
ours="$build/bench/psd_files"
if [ ! -x "$ours" ]; then
  echo "Build the benchmark first: cmake --build $build --target psd_files" >&2
  exit 1
fi
"$here/install_peers.sh" imagemagick-6.q16 gimp python3-numpy
# A PSD's ten layers as ImageMagick reads them, one under another, as raw R G B A rows.
layers_of() {
  convert-im6.q16 "$1" -delete 0 +adjoin -depth 8 "rgba:$work/layer-%d.rgba"
  cat "$work"/layer-{0..9}.rgba >"$2"
  rm "$work"/layer-*.rgba
}

memory=/dev/shm
[ -d "$memory" ] && [ -w "$memory" ] || memory=${TMPDIR:-/tmp}
work=$(mktemp -d "$memory/psd.XXXXXX")
trap 'rm -rf "$work"' EXIT

echo "Making the file in $work..."
"$ours" make "$work/layers.psd"
ls -l "$work"
# GIMP's first start in a fresh settings folder takes minutes: pay it once, outside the timing.
mkdir "$work/gimp-home"
HOME="$work/gimp-home" gimp-console-2.10 -i -b '(gimp-quit 0)' >/dev/null 2>&1

echo
echo "== reading (A) against ImageMagick reading (B) =="
/usr/bin/python3 "$here/paired_cpu.py" --runs "$pairs" --label-a "read PSD" --label-b "convert null:" \
  -- "$ours" read "$work/layers.psd" \
  -- convert-im6.q16 "$work/layers.psd" null:
"$ours" read "$work/layers.psd" --dump "$work/ours.pam"
layers_of "$work/layers.psd" "$work/im.rgba"
/usr/bin/python3 "$here/agree.py" --channels 3 "the layers read" "ImageMagick" "$work/ours.pam" "raw:4000x30000x4:$work/im.rgba"
rm "$work/ours.pam" "$work/im.rgba"

echo
echo "== reading and writing (A) against ImageMagick reading and writing (B) =="
/usr/bin/python3 "$here/paired_cpu.py" --runs "$pairs" --label-a "copy PSD" --label-b "convert to PSD" \
  -- "$ours" copy "$work/layers.psd" "$work/ours.psd" \
  -- convert-im6.q16 "$work/layers.psd" "$work/theirs.psd"
echo "PSD bytes: ours $(stat -c %s "$work/ours.psd"), convert $(stat -c %s "$work/theirs.psd")"
layers_of "$work/ours.psd" "$work/ours.rgba"
layers_of "$work/theirs.psd" "$work/theirs.rgba"
/usr/bin/python3 "$here/agree.py" "the file written" "ImageMagick" "raw:4000x30000x4:$work/ours.rgba" "raw:4000x30000x4:$work/theirs.rgba"
rm "$work/ours.rgba" "$work/theirs.rgba"

echo
echo "== reading (A) against GIMP loading, start-up taken away (B) =="
/usr/bin/python3 "$here/paired_cpu.py" --runs "$pairs" --label-a "read PSD" --label-b "GIMP load" \
  -- "$ours" read "$work/layers.psd" \
  -- /usr/bin/python3 "$here/gimp_file_load.py" "$work/layers.psd" "$work/gimp-home"
echo "outputs: not comparable: GIMP's batch load keeps the layers it read inside GIMP"
