#!/usr/bin/env bash
# Text layer rendering, layout and rasterising of a 3000-character paragraph, beside HarfBuzz
# shaping and FreeType rasterising the same lines in the same process, by CPU time
# (text_render prints the times, the ratios and their goals).
#
#   bench/compare_text.sh [build folder]     (default: build)
set -euo pipefail
build=${1:-build}
if [ ! -x "$build/bench/text_render" ]; then
  echo "Build the benchmark first: cmake --build $build --target text_render" >&2
  exit 1
fi
"$build/bench/text_render"
