#!/usr/bin/env bash
# Resident memory of the program at start, at the peak of a session on a 24-megapixel picture
# (6000 x 4000 RGBA, 8 bits: 96 MB; two Negatives, Quenvel rendering and accepted) and once
# File > Close All closed the last document, in the running program offscreen
# (closed_session_memory.cpp). Goals: back within 30 MB of the start after closing; Quenvel's
# peak growth at most 4 times the layer's bytes.
#
#   bench/closed_session_memory.sh [build folder]     (default: build)
set -euo pipefail
exec bash "$(dirname "$0")/offscreen_on_picture.sh" "${1:-build}/bench/closed_session_memory" \
    "A session on a 6000 x 4000 RGBA picture, then Close All"
