#!/usr/bin/env bash
# File > Batch over 50 JPEG photographs of 4000 x 3000: each opened, resized to 1000 pixels wide
# with bicubic resampling and written as PNG, through CBatchCmd in the program started
# offscreen (one process, start-up included), beside ImageMagick's mogrify doing the same to
# copies of the pictures (mogrify-im6.q16 -resize 1000x -format png). paired_cpu.py takes the
# CPU time (user + system) of each whole process and the ratio pair by pair. The sizes of the
# outputs are printed first, and how far the decoded PNGs of the two agree after the times
# (different JPEG decoders and bicubic kernels: a few levels apart is expected).
#
#   bench/compare_batch.sh [build folder] [pairs]     (defaults: build, 3)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
pairs=${2:-3}
ours="$build/bench/batch_convert"
[ -x "$ours" ] || { echo "Build the benchmark first: cmake --build $build --target batch_convert" >&2; exit 1; }
"$here/install_peers.sh" imagemagick python3-opencv python3-numpy

memory=/dev/shm
[ -d "$memory" ] && [ -w "$memory" ] || memory=${TMPDIR:-/tmp}
work=$(mktemp -d "$memory/batch.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/photos" "$work/ours" "$work/copies"
"$ours" make "$work/photos" 50
cp "$work/photos"/*.jpg "$work/copies/"
# Our program keeps its settings in folders of its own, away from the user's.
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=offscreen
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
# ImageMagick runs as many threads as this process may use cores, as the program's resampling does.
export MAGICK_THREAD_LIMIT=$(nproc)

"$ours" run "$work/photos" "$work/ours"
mogrify-im6.q16 -resize 1000x -format png "$work/copies"/*.jpg
echo "PNG bytes of all 50: ours $(cat "$work/ours"/*.png | wc -c), mogrify $(cat "$work/copies"/*.png | wc -c)"
echo "size of the first: ours $(identify -format '%wx%h' "$work/ours/photo000.png"), mogrify $(identify -format '%wx%h' "$work/copies/photo000.png")"

echo "== 50 JPEGs of 4000 x 3000 to 1000-pixel PNGs, bicubic: File > Batch (A) against mogrify (B) =="
/usr/bin/python3 "$here/paired_cpu.py" --runs "$pairs" --label-a "File > Batch" --label-b "mogrify -resize 1000x" \
  -- "$ours" run "$work/photos" "$work/ours" \
  -- mogrify-im6.q16 -resize 1000x -format png "$work/copies"/*.jpg
/usr/bin/python3 - "$here" "$work" <<'PY'
import glob, os, sys
import numpy as np
sys.path.insert(0, sys.argv[1])
from agree import agree_line, read_picture
# The first run's outputs: the timed runs add numbered copies beside them, and mogrify overwrites its own.
names = sorted(os.path.basename(p) for p in glob.glob(sys.argv[2] + "/copies/*.png"))
ours = np.stack([read_picture("%s/ours/%s" % (sys.argv[2], n)) for n in names])
theirs = np.stack([read_picture("%s/copies/%s" % (sys.argv[2], n)) for n in names])
print(agree_line("the %d PNGs" % len(names), "mogrify", ours, theirs))
PY
