#!/usr/bin/env bash
# The four-layer composite (multiply, screen, overlay over a base; 5000 x 5000 RGBA, 8 bits
# per channel) through our blending and through `vips composite`, in turn, and the ratio of
# their CPU times (user + system, every thread).
#
# Like with like: both sides are whole processes (each pays its start), read the same four
# pictures from vips files and write the result as a vips file, all in a folder in shared
# memory, so neither touches a disk; vips maps its inputs, ours reads them.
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
"$here/install_peers.sh" libvips-tools
# vips starts as many threads as the machine has cores unless told: give it the cores this
# process may run on, as ours has.
export VIPS_CONCURRENCY=$(nproc)

memory=/dev/shm
[ -d "$memory" ] && [ -w "$memory" ] || memory=${TMPDIR:-/tmp}
work=$(mktemp -d "$memory/composite.XXXXXX")
trap 'rm -rf "$work"' EXIT

side=5000
echo "Making four ${side}x${side} RGBA noise layers in $work..."
for i in 0 1 2 3; do
  vips gaussnoise "$work/noise$i.v" "$side" "$side" --mean 128 --sigma 60 --seed "$((i + 1))"
  vips cast "$work/noise$i.v" "$work/band$i.v" uchar
  vips bandjoin "$work/band$i.v $work/band$i.v $work/band$i.v $work/band$i.v" "$work/joined$i.v"
  vips copy "$work/joined$i.v" "$work/layer$i.v" --interpretation srgb
  rm "$work/noise$i.v" "$work/band$i.v" "$work/joined$i.v"
done
layers=("$work/layer0.v" "$work/layer1.v" "$work/layer2.v" "$work/layer3.v")

echo
echo "== four-layer composite: ours (A) against vips composite (B) =="
# VipsBlendMode: 14 multiply, 15 screen, 16 overlay.
/usr/bin/python3 "$here/paired_cpu.py" --runs "$pairs" --label-a "ours" --label-b "vips composite" \
  -- "$ours" "${layers[@]}" "$work/ours.v" \
  -- vips composite "${layers[*]}" "$work/vips.v" "14 15 16"

echo
echo "== one layer blended (A) against a copy of the same bytes (B) =="
# Normal, Multiply, Screen, Overlay, Darken, Soft Light, Difference, Dodge, Burn, and the
# hue-type Hue, Saturation and Colour: the level rows' cheapest and dearest.
for mode in 0 1 4 14 6 11 9 2 3 7 8 15; do
  echo "-- blend mode $mode"
  /usr/bin/python3 "$here/paired_cpu.py" --runs "$pairs" --label-a "blend" --label-b "copy" \
    -- "$bench" --benchmark_filter="PerPixelBlend/mode:$mode/" --benchmark_format=json \
    -- "$bench" --benchmark_filter="CopyLayer" --benchmark_format=json
done
