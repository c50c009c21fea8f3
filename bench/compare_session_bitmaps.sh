#!/usr/bin/env bash
# The session's bitmaps of its current image on 6000 x 4000 RGBA pictures (session_bitmaps:
# an image switch with a spot and a crop at preview scale 0.5, and each copy alone) beside vips
# resize to 0.5 (Lanczos 3) and vips copy of the same picture from memory into memory
# (vips_in_memory.c, as many threads as this process may use cores), and beside a memcpy of the
# same bytes. CPU seconds (worker threads included), medians of five runs on each side.
# Goals: the low-resolution copy within 2 times vips resize; the pre-processed copy and the
# crop copy within 3 times a memcpy of their bytes.
#
#   bench/compare_session_bitmaps.sh [build folder]     (default: build)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
bench="$build/bench/session_bitmaps"
[ -x "$bench" ] || { echo "Build the benchmark first: cmake --build $build --target session_bitmaps" >&2; exit 1; }
"$here/install_peers.sh" libvips-dev pkg-config gcc
memory=/dev/shm
[ -d "$memory" ] && [ -w "$memory" ] || memory=${TMPDIR:-/tmp}
work=$(mktemp -d "$memory/session-bitmaps.XXXXXX")
trap 'rm -rf "$work"' EXIT
cc -O2 -std=gnu11 "$here/vips_in_memory.c" -o "$work/vips_in_memory" $(pkg-config --cflags --libs vips) -lm
"$bench" "$work" | tee "$work/ours.txt"
export VIPS_CONCURRENCY=$(nproc)
for operation in resize copy; do
  echo "vips_${operation}_$("$work/vips_in_memory" "$work/source.rgba" 6000 4000 "$operation" 5)" | tee -a "$work/vips.txt"
done
python3 - "$work/ours.txt" "$work/vips.txt" <<'PY'
import sys
values = {}
for name in sys.argv[1:]:
    values.update(line.strip().split("=") for line in open(name))
v = {key: float(value) for key, value in values.items()}
print(f"image switch: {v['switch_seconds']:.4f} s")
print("-- low-resolution copy against vips resize")
print(f"ours / vips = {v['lowres_seconds'] / max(v['vips_resize_cpu_seconds'], 1e-9):.2f} (goal 2 or less)")
print("-- pre-processed copy against a memcpy")
print(f"ours / memcpy = {v['preprocess_seconds'] / max(v['memcpy_seconds'], 1e-9):.2f} (goal 3 or less)")
print("-- crop copy against a memcpy")
print(f"ours / memcpy = {v['crop_seconds'] / max(v['crop_memcpy_seconds'], 1e-9):.2f} (goal 3 or less)")
print("-- pre-processed copy against vips copy")
print(f"ours / vips = {v['preprocess_seconds'] / max(v['vips_copy_cpu_seconds'], 1e-9):.2f}")
PY
