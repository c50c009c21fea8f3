#!/usr/bin/env bash
# Runs the four-layer composite (multiply, screen, overlay over a base; 5000 x 5000 RGBA,
# 8 bits per channel) through our blending benchmark and through `vips composite`, so that
# both figures come from one run on one machine.
#
#   bench/compare_vips_composite.sh [build folder]     (default: build)
#
# The vips figure includes reading the four inputs from and writing the result to a
# temporary folder in vips' own uncompressed format, which vips maps into memory.
set -euo pipefail

build=${1:-build}
bench="$build/bench/composite_bench"
if [ ! -x "$bench" ]; then
  echo "Build the benchmark first: cmake --build $build --target composite_bench" >&2
  exit 1
fi

if ! command -v vips >/dev/null; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends libvips-tools
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

side=5000
echo "Making four ${side}x${side} RGBA layers for vips..."
for i in 0 1 2 3; do
  vips gaussnoise "$work/noise$i.v" "$side" "$side" --mean 128 --sigma 60
  vips cast "$work/noise$i.v" "$work/band$i.v" uchar
  vips bandjoin "$work/band$i.v $work/band$i.v $work/band$i.v $work/band$i.v" "$work/joined$i.v"
  vips copy "$work/joined$i.v" "$work/layer$i.v" --interpretation srgb
  rm "$work/noise$i.v" "$work/band$i.v" "$work/joined$i.v"
done

echo
echo "== vips composite (multiply, screen, overlay) =="
# VipsBlendMode: 14 multiply, 15 screen, 16 overlay.
runs=5
start=$(date +%s.%N)
for _ in $(seq "$runs"); do
  vips composite "$work/layer0.v $work/layer1.v $work/layer2.v $work/layer3.v" "$work/out.v" "14 15 16"
done
end=$(date +%s.%N)
awk -v s="$start" -v e="$end" -v n="$runs" 'BEGIN { printf "vips composite: %.1f ms per composite (mean of %d)\n", (e - s) * 1000 / n, n }'

echo
echo "== Lumvex BlendLayer =="
"$bench" --benchmark_filter=FourLayerComposite --benchmark_min_time=5
