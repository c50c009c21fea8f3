#!/usr/bin/env bash
# Linear and radial gradient fills of a 4000 x 3000 8-bit RGBA bitmap beside pixman's gradient
# images, and the background eraser's contiguous search over one 4000 x 3000 region and over
# one brush's 200 x 200 area of it beside OpenCV's floodFill of the same, in turn; prints the
# ratio of CPU times (ours / theirs) of each, and the same search of the brush's area weighed
# by a round dab's mask beside the same floodFill. After each
# gradient's pair, how far each side lies from the exact gradient (double precision, sampled
# at pixel centres) and from the other (each drawing once more, untimed); after the search's
# pair, how far the region the eraser found agrees with floodFill's (each once more, untimed).
#
#   bench/compare_fills.sh [build folder] [pairs]     (defaults: build, 5)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
pairs=${2:-5}
ours="$build/bench/fill_bench"
pixman="$build/bench/pixman_gradients"
"$here/install_peers.sh" libpixman-1-dev python3-opencv python3-numpy
results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT
if [ ! -x "$ours" ] || [ ! -x "$pixman" ]; then
  echo "Build the benchmarks first: cmake -S . -B $build && cmake --build $build --target fill_bench pixman_gradients" >&2
  exit 1
fi

for kind in Linear Radial; do
  echo "== ${kind,,} gradient, 4000 x 3000: ours (A) against pixman (B) =="
  /usr/bin/python3 "$here/paired_cpu.py" --runs "$pairs" --label-a "fill rasteriser" --label-b "pixman" \
    -- "$ours" --benchmark_filter="^${kind}Fill" --benchmark_format=json \
    -- "$pixman" "${kind,,}"
  "$ours" --dump "$results/ours.pam" --benchmark_filter="^${kind}Fill"
  "$pixman" "${kind,,}" "$results/pixman.pam" >/dev/null
  /usr/bin/python3 - "$here" "$results" "${kind,,}" <<'PY'
import sys
import numpy as np
sys.path.insert(0, sys.argv[1])
from agree import agree_line, read_picture
y, x = np.mgrid[0:3000, 0:4000] + 0.5
if sys.argv[3] == "linear":
    t = (x * 4000 + y * 1000) / (4000.0 ** 2 + 1000.0 ** 2)
else:
    t = np.hypot(x - 2000, y - 1500) / 1500
t = np.clip(t, 0, 1)[:, :, None]
exact = np.concatenate([(1 - t) * [0xF0, 0x80, 0x20] + t * [0x20, 0x80, 0xF0], np.full(t.shape, 255.0)], axis=2)
ours, pixman = read_picture(sys.argv[2] + "/ours.pam"), read_picture(sys.argv[2] + "/pixman.pam")
print(agree_line("ours", "the exact gradient", ours, exact, float_scale=1))
print(agree_line("pixman", "the exact gradient", pixman, exact, float_scale=1))
print(agree_line("ours", "pixman", ours, pixman))
PY
done
search() { # benchmark name, title, peer argument (none or dab), whether the regions are compared
  echo "== contiguous search, $2: background eraser (A) against OpenCV floodFill (B) =="
  /usr/bin/python3 "$here/paired_cpu.py" --runs "$pairs" --label-a "background eraser" --label-b "OpenCV floodFill" \
    -- "$ours" --benchmark_filter="^$1/" --benchmark_format=json \
    -- /usr/bin/python3 "$here/bg_erase_opencv.py" ${3:+"$3"}
  if [ "${4:-}" != compare ]; then
    echo "outputs: not comparable: the round dab leaves the square's corners as they were"
    return 0
  fi
  "$ours" --dump "$results/ours.pam" --benchmark_filter="^$1/"
  /usr/bin/python3 "$here/bg_erase_opencv.py" ${3:+"$3"} --dump "$results/opencv.npy"
  /usr/bin/python3 "$here/agree.py" --note "the picture lies within the tolerance everywhere" "the region found" "OpenCV floodFill" "$results/ours.pam" "$results/opencv.npy"
}
search BgEraseSearch "4000 x 3000" "" compare
search BgEraseDab/dab:0 "a brush's 200 x 200 area" dab compare
# A stroke's dab weighs the erase by its tip's mask: only the time is compared (the unit tests
# hold the weighed erase to the plain one).
search BgEraseDab/dab:1 "a brush's 200 x 200 area weighed by a hard round dab" dab
