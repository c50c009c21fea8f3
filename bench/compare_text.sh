#!/usr/bin/env bash
# Text layer rendering, layout and rasterising of a 3000-character paragraph at edge qualities
# 1 and 3, beside HarfBuzz shaping and FreeType rasterising the same lines (three times the size
# and reduced the same way at quality 3) and the same colour filled through their coverage into
# an RGBA picture, in the same process, by CPU time in paired rounds (text_render prints the
# times, the ratios with their range and the goal). Pin it: taskset -c CPUS bench/compare_text.sh
#
#   bench/compare_text.sh [build folder]     (default: build)
set -euo pipefail
build=${1:-build}
if [ ! -x "$build/bench/text_render" ]; then
  echo "Build the benchmark first: cmake --build $build --target text_render" >&2
  exit 1
fi
"$build/bench/text_render"
