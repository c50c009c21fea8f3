#!/usr/bin/env bash
# Peak memory of HDR Merge on three 24-megapixel brackets (6000 x 4000 RGB, 8 bits): alignment,
# response-curve inference, the merge and the full-size tone mapping of OK, as the dialog runs
# them (hdr_merge peak). The figure is the peak resident memory's growth over the three brackets
# stored as float (864 MB); the goal is at most 4.
#
#   bench/hdr_merge_peak_memory.sh [build folder]     (default: build)
set -euo pipefail
driver="${1:-build}/bench/hdr_merge"
[ -x "$driver" ] || { echo "Build the benchmark first: cmake --build ${1:-build} --target hdr_merge" >&2; exit 1; }
echo "== HDR Merge of three 6000 x 4000 brackets: align, infer, merge, tone-map =="
"$driver" peak
