#!/usr/bin/env bash
# Peak memory of the photo workspace (Quenvel) on a 24-megapixel layer (6000 x 4000 RGBA, 8 bits:
# 96 MB): two faders of each of five panels of its default stack moved to their ends, one at a
# time, then OK, in the running program offscreen (photo_workspace_peak_memory.cpp). The figure
# is the peak resident memory's growth from just before Quenvel opens, over the layer's bytes;
# the goal is at most 4.
#
#   bench/photo_workspace_peak_memory.sh [build folder]     (default: build)
set -euo pipefail
exec bash "$(dirname "$0")/offscreen_on_picture.sh" "${1:-build}/bench/photo_workspace_peak_memory" \
    "Quenvel on a 6000 x 4000 RGBA layer: faders of five panels moved, then OK"
