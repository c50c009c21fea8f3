#!/usr/bin/env bash
# Camera raw development of one 24 MP DNG through RAWLoader on the RAW render worker beside
# LibRaw's own dcraw_emu (libraw-bin) developing the same file the same way (16 bits, camera
# white balance, sRGB, into memory only: -mem with no output written), in turn, and the ratio of
# their CPU times (user + system, every thread, each a whole process that pays its own start).
# The same library does the work on both sides, so the ratio is our overhead. Goal: within 1.1x.
# Then how far the two pictures agree (each side once more, untimed, dcraw_emu writing a TIFF).
#
#   bench/compare_raw_render_worker.sh [build folder] [pairs]     (defaults: build, 5)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
pairs=${2:-5}
ours="$build/bench/raw_render_worker"
if [ ! -x "$ours" ]; then
  echo "Build the benchmark first: cmake --build $build --target raw_render_worker" >&2
  exit 1
fi
"$here/install_peers.sh" libraw-bin python3-opencv python3-numpy

memory=/dev/shm
[ -d "$memory" ] && [ -w "$memory" ] || memory=${TMPDIR:-/tmp}
work=$(mktemp -d "$memory/raw-worker.XXXXXX")
trap 'rm -rf "$work"' EXIT

"$ours" make "$work/picture.dng"
ls -l "$work"
/usr/bin/python3 "$here/paired_cpu.py" --runs "$pairs" --label-a "RAWLoader on the worker" --label-b "dcraw_emu" \
  -- "$ours" develop "$work/picture.dng" \
  -- dcraw_emu -6 -w -o 1 -mem -Z /dev/null "$work/picture.dng"
"$ours" develop "$work/picture.dng" --dump "$work/ours.pam"
dcraw_emu -6 -w -o 1 -T -Z "$work/dcraw.tiff" "$work/picture.dng"
/usr/bin/python3 "$here/agree.py" --channels 3 "the picture" "dcraw_emu" "$work/ours.pam" "$work/dcraw.tiff"
