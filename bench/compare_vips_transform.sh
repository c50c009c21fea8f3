#!/usr/bin/env bash
# Image Size of a 4000 x 3000 RGBA layer of noise to 50 % and a quarter turn of it, through
# their commands on a document with undo, as the Image menu runs them (image_transform_bench),
# beside vips' resize to 0.5 (Lanczos 3) and rot d90 of the same size from memory into memory
# (vips_in_memory.c, as many threads as this process may use cores), in turn, and the ratio
# of their CPU times: ours the whole process's CPU time of one command (worker threads
# included, the document's making excluded), vips' the median of 3 runs. After each pair, both
# sides run once more, untimed, on our noise, and agree.py prints how far the results agree.
# The quarter turn: ours records undo, which vips has no part of, but copies no pixels for it
# (its undo is the opposite turn) and keeps no copy of the one layer for a rollback; it writes
# each pixel of a new bitmap once, copied whole in tiles, and sends the document's change
# notices, which no view receives here. vips rot copies each pixel once into a new image.
#
#   bench/compare_vips_transform.sh [build folder] [pairs]     (defaults: build, 5)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
pairs=${2:-5}
ours="$build/bench/image_transform_bench"
[ -x "$ours" ] || { echo "Build the benchmark first: cmake --build $build --target image_transform_bench" >&2; exit 1; }
"$here/install_peers.sh" libvips-dev pkg-config gcc python3-numpy

memory=/dev/shm
[ -d "$memory" ] && [ -w "$memory" ] || memory=${TMPDIR:-/tmp}
work=$(mktemp -d "$memory/transform.XXXXXX")
trap 'rm -rf "$work"' EXIT
cc -O2 -std=gnu11 "$here/vips_in_memory.c" -o "$work/vips_in_memory" $(pkg-config --cflags --libs vips) -lm
/usr/bin/python3 -c "import numpy, sys; numpy.random.default_rng(11).integers(0, 256, size=(3000, 4000, 4), dtype=numpy.uint8).tofile(sys.argv[1])" \
  "$work/noise.rgba"
export VIPS_CONCURRENCY=$(nproc)

for work_item in "ImageSizeToHalf resize Image Size to 50 %" "QuarterTurn rot a quarter turn"; do
  read -r benchmark operation title <<<"$work_item"
  echo "== $title: ours (A) against vips $operation (B) =="
  /usr/bin/python3 "$here/paired_cpu.py" --runs "$pairs" --label-a "ours" --label-b "vips $operation" \
    -- "$ours" --benchmark_filter="^$benchmark/" --benchmark_format=json \
    -- "$work/vips_in_memory" "$work/noise.rgba" 4000 3000 "$operation" 3
  "$ours" --dump "$work/source.pam" --benchmark_filter=source
  "$ours" --dump "$work/ours.pam" --benchmark_filter="^$benchmark/"
  /usr/bin/python3 "$here/agree.py" --raw "$work/source.pam" "$work/source.rgba"
  VIPS_IN_MEMORY_RESULT="$work/vips.rgba" "$work/vips_in_memory" "$work/source.rgba" 4000 3000 "$operation" 1 >/dev/null
  if [ "$operation" = rot ]; then
    /usr/bin/python3 "$here/agree.py" "ours" "vips rot" "$work/ours.pam" "raw:3000x4000x4:$work/vips.rgba"
  else
    # Image Size to half averages each 2 x 2 block, vips resize weighs 12 x 12 by Lanczos 3.
    /usr/bin/python3 - "$here" "$work" <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
from agree import agree_line, read_picture
source = read_picture(sys.argv[2] + "/source.pam").reshape(1500, 2, 2000, 2, 4).mean(axis=(1, 3))
print(agree_line("ours", "the exact 2 x 2 average", read_picture(sys.argv[2] + "/ours.pam"), source, float_scale=1))
print("outputs: ours against vips resize: different work: a 2 x 2 average beside Lanczos 3")
PY
  fi
done
