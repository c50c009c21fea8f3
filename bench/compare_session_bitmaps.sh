#!/usr/bin/env bash
# The session's bitmaps of its current image on 6000 x 4000 RGBA pictures (session_bitmaps:
# an image switch with a spot and a crop at preview scale 0.5, and each copy alone) beside vips
# resize to 0.5 (Lanczos 3) and vips copy of the same picture from memory into memory
# (vips_in_memory.c, as many threads as this process may use cores), and beside a memcpy of the
# same bytes. CPU seconds (worker threads included), medians of five runs on each side.
# Goals: the low-resolution copy within 2 times vips resize; the pre-processed copy and the
# crop copy within 3 times a memcpy of their bytes. Then how far the bitmaps agree (each side
# once more, untimed): the pre-processed copy and the crop against the source bytes a memcpy
# copies (they differ only where the spot is healed, so also without the spot's square), the
# low-resolution copy (bilinear, widened when shrinking, colour weighted by alpha) against vips'
# Lanczos 3 and against the exact filter it means: (1 3 3 1) / 8 on each axis, edges extended,
# colour weighted by alpha.
#
#   bench/compare_session_bitmaps.sh [build folder]     (default: build)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
bench="$build/bench/session_bitmaps"
[ -x "$bench" ] || { echo "Build the benchmark first: cmake --build $build --target session_bitmaps" >&2; exit 1; }
"$here/install_peers.sh" libvips-dev pkg-config gcc python3-numpy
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
"$bench" --dump "$work"
VIPS_IN_MEMORY_RESULT="$work/vips_resize.rgba" "$work/vips_in_memory" "$work/source.rgba" 6000 4000 resize 1 >/dev/null
# How far each bitmap agrees, kept by bitmap for the summary to print under its ratio.
/usr/bin/python3 - "$here" "$work" <<'PY'
import sys
import numpy as np
sys.path.insert(0, sys.argv[1])
from agree import agree_line, read_picture
work = sys.argv[2]
source = read_picture("raw:6000x4000x4:%s/source.rgba" % work)
spot = (slice(1900, 2100), slice(2900, 3100))  # the healed spot at (3000, 2000), radius 25, and its edge


def without_spot(picture, left=0, top=0):
    out = np.array(picture)
    out[spot[0].start - top:spot[0].stop - top, spot[1].start - left:spot[1].stop - left] = 0
    return out


lines = {"pre": [], "crop": [], "low": []}
pre = read_picture(work + "/preprocessed.pam")
lines["pre"].append(agree_line("pre-processed copy", "memcpy's bytes", pre, source))
lines["pre"].append(agree_line("pre-processed copy", "memcpy's bytes", without_spot(pre), without_spot(source), note="the spot's square left out"))
crop, clip = read_picture(work + "/crop.pam"), source[100:3900, 100:5900]
lines["crop"].append(agree_line("crop copy", "memcpy's bytes", without_spot(crop, 100, 100), without_spot(clip, 100, 100),
                 note="the spot's square left out"))
low = read_picture(work + "/lowres.pam")
lines["low"].append(agree_line("low-resolution copy", "vips resize", low, read_picture("raw:3000x2000x4:%s/vips_resize.rgba" % work),
                 note="bilinear widened, colour weighted by alpha, against Lanczos 3 unweighted, on noise"))
# The exact (1 3 3 1) / 8 filter of the pre-processed copy (what the low-resolution copy is made
# from) about each output pixel's centre on colour times alpha, then
# divided by the filtered alpha; a band of rows at a time.
taps = np.array([1, 3, 3, 1]) / 8.0
columns = np.clip(np.arange(3000)[:, None] * 2 - 1 + np.arange(4)[None, :], 0, 5999)
exact = np.empty(low.shape, np.float64)
for top in range(0, 2000, 250):
    rows = np.clip(np.arange(top, top + 250)[:, None] * 2 - 1 + np.arange(4)[None, :], 0, 3999)
    band = pre[rows].astype(np.float64)
    band[..., :3] *= band[..., 3:] / 255
    vertical = np.einsum("k,ykxc->yxc", taps, band)
    filtered = np.einsum("k,yxkc->yxc", taps, vertical[:, columns])
    alpha = filtered[..., 3:]
    filtered[..., :3] = np.where(alpha > 0, filtered[..., :3] * 255 / np.maximum(alpha, 1e-12), 0)
    exact[top:top + 250] = filtered
lines["low"].append(agree_line("low-resolution copy", "the exact filter", low, exact, float_scale=1))
for key, found in lines.items():
    with open("%s/agree_%s.txt" % (work, key), "w") as out:
        out.write("\n".join(found) + "\n")
PY
python3 - "$work" <<'PY'
import sys
work = sys.argv[1]
values = {}
for name in (work + "/ours.txt", work + "/vips.txt"):
    values.update(line.strip().split("=") for line in open(name))
v = {key: float(value) for key, value in values.items()}
print(f"image switch: {v['switch_seconds']:.4f} s")
print("-- low-resolution copy against vips resize")
print(f"ours / vips = {v['lowres_seconds'] / max(v['vips_resize_cpu_seconds'], 1e-9):.2f} (goal 2 or less)")
print(open(work + "/agree_low.txt").read(), end="")
print("-- pre-processed copy against a memcpy")
print(f"ours / memcpy = {v['preprocess_seconds'] / max(v['memcpy_seconds'], 1e-9):.2f} (goal 3 or less)")
print(open(work + "/agree_pre.txt").read(), end="")
print("-- crop copy against a memcpy")
print(f"ours / memcpy = {v['crop_seconds'] / max(v['crop_memcpy_seconds'], 1e-9):.2f} (goal 3 or less)")
print(open(work + "/agree_crop.txt").read(), end="")
print("-- pre-processed copy against vips copy")
print(f"ours / vips = {v['preprocess_seconds'] / max(v['vips_copy_cpu_seconds'], 1e-9):.2f}")
print(open(work + "/agree_pre.txt").read().replace("memcpy's bytes", "the bytes vips copies"), end="")
PY
