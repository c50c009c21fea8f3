#!/usr/bin/env bash
# The four-layer composite (multiply, screen, overlay over a base; 5000 x 5000 RGBA, 8 bits
# per channel) through our blending and through vips' composite, in turn, and the ratio of
# their CPU times (user + system, every thread).
#
# Like with like: each side is a process that reads the same four raw pictures into memory
# first and then times only the blend, memory to memory (ours: composite_files; vips:
# vips_in_memory.c through its C API, as many threads as this process may use cores). The
# layers are noise with colour and alpha independent of each other. The outputs differ: vips
# 8.14 blends premultiplied colours and truncates to 8 bits, and on these layers its result
# lies about 31 levels on average (up to some 150) from the exact composite, where ours lies
# under half a level from it; the script prints both against a double-precision composite of
# the first 200 rows after the times.
#
# Then each per-pixel blend of one layer, in our benchmark, beside a copy of the same bytes.
#
#   bench/compare_vips_composite.sh [build folder] [pairs]     (defaults: build, 5)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
pairs=${2:-5}
ours="$build/bench/composite_files"
bench="$build/bench/composite_bench"
for program in "$ours" "$bench"; do
  if [ ! -x "$program" ]; then
    echo "Build the benchmarks first: cmake --build $build --target composite_files composite_bench" >&2
    exit 1
  fi
done
"$here/install_peers.sh" libvips-dev pkg-config gcc python3-numpy
export VIPS_CONCURRENCY=$(nproc)

memory=/dev/shm
[ -d "$memory" ] && [ -w "$memory" ] || memory=${TMPDIR:-/tmp}
work=$(mktemp -d "$memory/composite.XXXXXX")
trap 'rm -rf "$work"' EXIT
cc -O2 -std=gnu11 "$here/vips_in_memory.c" -o "$work/vips_in_memory" $(pkg-config --cflags --libs vips) -lm

echo "Making four 5000 x 5000 RGBA noise layers in $work..."
/usr/bin/python3 - "$work" <<'PY'
import sys, numpy
for i, name in enumerate(("base", "multiply", "screen", "overlay")):
    numpy.random.default_rng(i + 1).integers(0, 256, size=(5000, 5000, 4), dtype=numpy.uint8).tofile(f"{sys.argv[1]}/{name}.rgba")
PY
layers=("$work/base.rgba" "$work/multiply.rgba" "$work/screen.rgba" "$work/overlay.rgba")

echo
echo "== four-layer composite in memory: ours (A) against vips composite (B) =="
/usr/bin/python3 "$here/paired_cpu.py" --runs "$pairs" --label-a "ours" --label-b "vips composite" \
  -- "$ours" "${layers[@]}" 3 \
  -- "$work/vips_in_memory" "$(IFS=,; echo "${layers[*]}")" 5000 5000 composite 3
"$ours" "${layers[@]}" 1 "$work/ours.rgba" >/dev/null
VIPS_IN_MEMORY_RESULT="$work/vips.rgba" "$work/vips_in_memory" "$(IFS=,; echo "${layers[*]}")" 5000 5000 composite 1 >/dev/null
/usr/bin/python3 - "$work" <<'PY'
import sys, numpy as np
# The exact composite in double precision (the separable blend formula with the backdrop's
# alpha, then source over) of the first 200 rows, beside both results.
rows = 200 * 5000
layers = [np.fromfile(f"{sys.argv[1]}/{name}.rgba", dtype=np.uint8, count=rows * 4).reshape(-1, 4) / 255.0
          for name in ("base", "multiply", "screen", "overlay")]
blends = (lambda b, s: b * s, lambda b, s: b + s - b * s,
          lambda b, s: np.where(b <= 0.5, 2 * b * s, 1 - 2 * (1 - b) * (1 - s)))
colour, alpha = layers[0][:, :3], layers[0][:, 3:]
for layer, blend in zip(layers[1:], blends):
    source, cover = layer[:, :3], layer[:, 3:]
    mixed = (1 - alpha) * source + alpha * blend(colour, source)
    out = cover + alpha * (1 - cover)
    colour = (cover * mixed + alpha * colour * (1 - cover)) / np.maximum(out, 1e-12)
    alpha = out
exact = np.concatenate([colour, alpha], axis=1) * 255
for name in ("ours", "vips"):
    result = np.fromfile(f"{sys.argv[1]}/{name}.rgba", dtype=np.uint8, count=rows * 4).reshape(-1, 4)
    difference = np.abs(result - exact)
    print("outputs: %s against the exact composite: mean difference %.3f, largest difference %.1f (8-bit levels)" %
          (name, difference.mean(), difference.max()))
PY

echo
echo "== one layer blended (A) against a copy of the same bytes (B) =="
# Normal, Multiply, Screen, Overlay, Darken, Soft Light, Difference, Dodge, Burn, and the
# hue-type Hue, Saturation, Colour and Luminosity: the level rows' cheapest and dearest.
for mode in 0 1 4 14 6 11 9 2 3 7 8 15 16; do
  echo "-- blend mode $mode"
  /usr/bin/python3 "$here/paired_cpu.py" --runs "$pairs" --label-a "blend" --label-b "copy" \
    -- "$bench" --benchmark_filter="PerPixelBlend/mode:$mode/" --benchmark_format=json \
    -- "$bench" --benchmark_filter="CopyLayer" --benchmark_format=json
  echo "outputs: blend against copy: not comparable: the copy is the floor of moving the same bytes, not a blend"
done
