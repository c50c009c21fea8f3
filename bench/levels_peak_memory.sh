#!/usr/bin/env bash
# Peak memory of Levels on a 24-megapixel layer (6000 x 4000 RGBA, 8 bits: 96 MB), preview then
# OK, in the running program offscreen (levels_peak_memory.cpp). The figure is the peak resident
# memory's growth from just before Levels opens, over the layer's bytes; the goal is at most 4.
#
#   bench/levels_peak_memory.sh [build folder]     (default: build)
set -euo pipefail
exec bash "$(dirname "$0")/offscreen_on_picture.sh" "${1:-build}/bench/levels_peak_memory" \
    "Levels on a 6000 x 4000 RGBA layer: preview, then OK"
