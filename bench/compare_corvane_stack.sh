#!/usr/bin/env bash
# The filter stack's cached re-render on a 6000 x 4000 RGBA picture: a five-panel profile
# (Levels, Curves, HSL, Gaussian blur radius 2, Unsharp Mask radius 1) rendered once, then a
# change in the fourth panel rendered from the cached picture of the third (corvane_stack),
# beside vips running the same two last steps (gaussblur sigma 2, sharpen sigma 1) on that
# cached picture from memory into memory (vips_in_memory.c, as many threads as this process
# may use cores), in paired rounds, CPU seconds of each side with its worker threads. Goal:
# the re-render within 1.5 times vips. Also prints the time from the change to the 20 ms
# low-resolution preview shown (the view at half scale, and at the scale the session's dialog
# first shows the picture at), and how far the two outputs agree.
#
#   bench/compare_corvane_stack.sh [build folder] [pairs]     (defaults: build, 5)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
pairs=${2:-5}
ours="$build/bench/corvane_stack"
[ -x "$ours" ] || { echo "Build the benchmark first: cmake --build $build --target corvane_stack" >&2; exit 1; }
"$here/install_peers.sh" libvips-dev pkg-config gcc
memory=/dev/shm
[ -d "$memory" ] && [ -w "$memory" ] || memory=${TMPDIR:-/tmp}
work=$(mktemp -d "$memory/corvane-stack.XXXXXX")
trap 'rm -rf "$work"' EXIT
cc -O2 -std=gnu11 "$here/vips_in_memory.c" -o "$work/vips_in_memory" $(pkg-config --cflags --libs vips) -lm
export VIPS_CONCURRENCY=$(nproc)

"$ours" make "$work"
echo
echo "== five-panel stack, change in panel 4 re-rendered from the cache: ours (A) against vips gaussblur + sharpen (B) =="
/usr/bin/python3 "$here/paired_cpu.py" --runs "$pairs" --label-a "ours" --label-b "vips gaussblur + sharpen" \
  -- "$ours" render \
  -- "$work/vips_in_memory" "$work/intermediate.rgba" 6000 4000 blursharpen 3
VIPS_IN_MEMORY_RESULT="$work/vips.rgba" "$work/vips_in_memory" "$work/intermediate.rgba" 6000 4000 blursharpen 1 >/dev/null
/usr/bin/python3 - "$work" <<'PY'
import sys, numpy as np
ours = np.fromfile(f"{sys.argv[1]}/ours.rgba", dtype=np.uint8).reshape(-1, 4)[:, :3].astype(np.int16)
vips = np.fromfile(f"{sys.argv[1]}/vips.rgba", dtype=np.uint8).reshape(-1, 4)[:, :3].astype(np.int16)
difference = np.abs(ours - vips)
print("outputs: ours against vips (colour channels): mean difference %.3f, largest difference %d (8-bit levels)" %
      (difference.mean(), difference.max()))
PY
echo
echo "-- from the change to the low-resolution preview shown (20 ms wait, then the preview render)"
"$ours" render | grep -E "preview_shown_ms|preview_fitted_shown_ms|wall_seconds"
