#!/usr/bin/env bash
# Round dabs of hardness 50 at 20 and 200 pixels on a 4000 x 3000 8-bit RGBA layer, scattered
# and along a 10 000-pixel stroke at 25 % spacing, beside the same dabs through libmypaint's
# fixed tiled surface, in turn; prints the ratio of CPU times (ours / libmypaint's) of each.
# Then, for the scattered dabs, how far each side's layer (one more untimed run, on an empty
# layer) lies from the same dabs laid in double precision with its own dab shape: the two
# shapes differ on purpose (ours is whole to half the radius and fades as 2^(-8 t^2) beyond,
# libmypaint's at hardness 0.5 is 1 - (d / r)^2), so the layers are also compared with each
# other only for the record. Alpha alone: both paint one colour.
#
#   bench/compare_mypaint.sh [build folder] [pairs]     (defaults: build, 5)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
pairs=${2:-5}
ours="$build/bench/brush_dabs"
theirs="$build/bench/mypaint_dabs"
"$here/install_peers.sh" libmypaint-dev python3-numpy
results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT
if [ ! -x "$ours" ] || [ ! -x "$theirs" ]; then
  echo "Build the benchmarks first: cmake -S . -B $build && cmake --build $build --target brush_dabs mypaint_dabs" >&2
  exit 1
fi

for case in "ScatteredDabs scattered" "Stroke stroke"; do
  set -- $case
  for diameter in 20 200; do
    echo "== $2 dabs, $diameter px, hardness 50: ours (A) against libmypaint (B) =="
    /usr/bin/python3 "$here/paired_cpu.py" --runs "$pairs" --label-a "brush engine" --label-b "libmypaint" \
      -- "$ours" --benchmark_filter="^$1/$diameter/" --benchmark_format=json \
      -- "$theirs" "$2" "$diameter"
    [ "$2" = scattered ] || continue
    "$ours" --dump "$results/ours.pam" --benchmark_filter="^$1/$diameter/"
    "$theirs" "$2" "$diameter" --dump "$results/libmypaint.pam"
    /usr/bin/python3 - "$here" "$results" "$diameter" <<'PY'
import sys
import numpy as np
sys.path.insert(0, sys.argv[1])
from agree import agree_line, read_picture
diameter = int(sys.argv[3])
count = 2000 if diameter <= 20 else 100  # ScatteredDabCount of BrushDabPath.h


def ours_shape(d, r):
    e = 255 * d / r
    t = (e - 127) / 128
    return np.where(e < 127, 1.0, np.where(e <= 255, np.exp2(-8 * t * t), 0.0))


def libmypaint_shape(d, r):
    return np.clip(1 - (d / r) ** 2, 0, 1)


def exact_alpha(shape):
    """The alpha of the dabs laid over each other (one colour: 1 - the product of what each
    leaves), each centred on its point, pixels sampled at their centres."""
    left_over = np.ones((3000, 4000))
    r = diameter / 2
    reach = int(r) + 2
    for i in range(count):
        x, y = 100 + (i * 97) % 3800, 100 + (i * 61) % 2800  # ScatteredDab
        rows, columns = slice(max(0, y - reach), min(3000, y + reach + 1)), slice(max(0, x - reach), min(4000, x + reach + 1))
        ys, xs = np.mgrid[rows, columns]
        left_over[rows, columns] *= 1 - shape(np.hypot(xs + 0.5 - x, ys + 0.5 - y), r)
    return (255 * (1 - left_over))[:, :, None]


ours = read_picture(sys.argv[2] + "/ours.pam")[:, :, 3:]
theirs = read_picture(sys.argv[2] + "/libmypaint.pam")[:, :, 3:]
print(agree_line("ours", "the exact dabs", ours, exact_alpha(ours_shape), float_scale=1, note="alpha, our dab shape"))
print(agree_line("libmypaint", "the exact dabs", theirs, exact_alpha(libmypaint_shape), float_scale=1,
                 note="alpha, its dab shape"))
print(agree_line("ours", "libmypaint", ours, theirs, note="alpha; the dab shapes differ on purpose"))
PY
  done
done
