#!/usr/bin/env bash
# Saving a 24-megapixel RGBA picture (6000 x 4000, 8 bits, compressing about as a photograph
# does) as PNG: ours through the PNG filter at its default settings (compression 6, each row
# with the filter that suits it) beside vips' pngsave at compression 6 with every filter tried
# (vips' default is no filter, whose files are more than twice as big), both from memory into
# memory, one process each, in turn. Each side reports the median CPU time (user + system,
# the whole process) of 3 saves; paired_cpu.py takes the ratio pair by pair. The sizes of the
# two PNGs are printed first: a faster save that writes a bigger file is no gain. Last, how
# far each PNG's decoded pixels lie from the picture saved (both are lossless: 0 is right).
#
#   bench/compare_png_save.sh [build folder] [pairs]     (defaults: build, 5)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
pairs=${2:-5}
ours="$build/bench/png_save"
[ -x "$ours" ] || { echo "Build the benchmark first: cmake --build $build --target png_save" >&2; exit 1; }
"$here/install_peers.sh" libvips-dev pkg-config gcc python3-opencv python3-numpy

memory=/dev/shm
[ -d "$memory" ] && [ -w "$memory" ] || memory=${TMPDIR:-/tmp}
work=$(mktemp -d "$memory/pngsave.XXXXXX")
trap 'rm -rf "$work"' EXIT
cc -O2 -std=gnu11 "$here/vips_in_memory.c" -o "$work/vips_in_memory" $(pkg-config --cflags --libs vips) -lm
"$ours" make "$work/picture.rgba"
# vips runs as many threads as this process may use cores.
export VIPS_CONCURRENCY=$(nproc)
vips_side=("$work/vips_in_memory" "$work/picture.rgba" 6000 4000 pngsave 3)

echo "== 24 MP RGBA to PNG at compression 6 (A) against vips pngsave, every filter (B) =="
echo "PNG bytes: ours $("$ours" save "$work/picture.rgba" 1 --dump "$work/ours.png" | sed -n 's/^bytes=//p'), vips $(VIPS_IN_MEMORY_RESULT="$work/vips.png" "${vips_side[@]}" | sed -n 's/^bytes=//p')"
/usr/bin/python3 "$here/paired_cpu.py" --runs "$pairs" --label-a "save PNG" --label-b "vips pngsave" \
  -- "$ours" save "$work/picture.rgba" 3 \
  -- "${vips_side[@]}"
for side in ours vips; do
  # The picture is opaque: ours writes it without alpha.
  /usr/bin/python3 "$here/agree.py" --channels 3 "$side" "the picture saved" "$work/$side.png" "raw:6000x4000x4:$work/picture.rgba"
done
