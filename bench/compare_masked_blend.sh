#!/usr/bin/env bash
# The session's masked blend (a filtered 6000 x 4000 RGBA picture mixed with its source by an
# 8-bit mask) beside vips ifthenelse --blend on the same pixels and beside a memcpy of the
# result's bytes. vips runs as its command on files in its own format in memory-backed
# storage (it maps them); a `vips copy` of the filtered picture through the same files is timed
# too and taken off, so that what is left is its blend, as ours is timed around the call. vips
# runs as many threads as the cores this script may use. CPU seconds, best of five on each side.
# Goal: within 1.5 times vips and 3 times the memcpy. Then how far each result lies from the
# exact blend (double precision) and from the other (vips blending once more, untimed).
#
#   bench/compare_masked_blend.sh [build folder]     (default: build)
set -euo pipefail
build=${1:-build}
bench="$build/bench/corvane_engine_bench"
if [ ! -x "$bench" ]; then
  echo "Build the benchmark first: cmake --build $build --target corvane_engine_bench" >&2
  exit 1
fi
here=$(cd "$(dirname "$0")" && pwd)
"$here/install_peers.sh" libvips-tools python3-numpy
memory=/dev/shm
[ -d "$memory" ] && [ -w "$memory" ] || memory=${TMPDIR:-/tmp}
work=$(mktemp -d "$memory/masked-blend.XXXXXX")
trap 'rm -rf "$work"' EXIT
"$bench" "$work" | tee "$work/ours.txt"
vips rawload "$work/source.rgba" "$work/source.v" 6000 4000 4
vips rawload "$work/filtered.rgba" "$work/filtered.v" 6000 4000 4
vips rawload "$work/mask.grey" "$work/mask.v" 6000 4000 1
export VIPS_CONCURRENCY=$(nproc)
# Best CPU seconds of five runs of the vips command given.
best_of_five() {
  local best=1e9 seconds
  for run in 1 2 3 4 5; do
    /usr/bin/time -f "%U %S" -o "$work/time.txt" vips "$@"
    seconds=$(awk '{print $1 + $2}' "$work/time.txt")
    best=$(python3 -c "print(min($seconds, $best))")
  done
  echo "$best"
}
blend=$(best_of_five ifthenelse "$work/mask.v" "$work/filtered.v" "$work/source.v" "$work/out.v" --blend)
copy=$(best_of_five copy "$work/filtered.v" "$work/out.v")
vips=$(python3 -c "print(max($blend - $copy, 0.0))")
echo "vips_seconds=$vips (ifthenelse $blend, copy $copy)"
python3 - "$work/ours.txt" "$vips" <<'PY'
import sys
values = dict(line.strip().split("=") for line in open(sys.argv[1]))
blend, copy, vips = float(values["blend_seconds"]), float(values["memcpy_seconds"]), float(sys.argv[2])
print(f"ours / vips = {blend / max(vips, 1e-9):.2f} (goal 1.5 or less)")
print(f"ours / memcpy = {blend / max(copy, 1e-9):.2f} (goal 3 or less)")
PY
vips ifthenelse "$work/mask.v" "$work/filtered.v" "$work/source.v" "$work/out.v" --blend
vips rawsave "$work/out.v" "$work/vips.rgba"
/usr/bin/python3 - "$here" "$work" <<'PY'
import sys
import numpy as np
sys.path.insert(0, sys.argv[1])
from agree import agree_line, read_picture
picture = lambda name, channels: read_picture("raw:6000x4000x%d:%s/%s" % (channels, sys.argv[2], name))
source, filtered, mask = picture("source.rgba", 4), picture("filtered.rgba", 4), picture("mask.grey", 1)
weight = mask.astype(np.float32) / 255
exact = filtered * weight + source * (1 - weight)
ours, vips = picture("blend.rgba", 4), picture("vips.rgba", 4)
print(agree_line("ours", "the exact blend", ours, exact, float_scale=1))
print(agree_line("vips", "the exact blend", vips, exact, float_scale=1))
print(agree_line("ours", "vips ifthenelse", ours, vips))
PY
