#!/usr/bin/env bash
# Text layer rendering beside ImageMagick's label of the same lines (text_render prints the
# ratios and their goals); ImageMagick is installed here, never by the program's install.
#
#   bench/compare_text.sh [build folder]     (default: build)
set -euo pipefail
build=${1:-build}
if [ ! -x "$build/bench/text_render" ]; then
  echo "Build the benchmark first: cmake --build $build --target text_render" >&2
  exit 1
fi
"$(dirname "$0")/install_peers.sh" imagemagick
"$build/bench/text_render"
