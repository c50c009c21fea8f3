#!/usr/bin/env bash
# Peak memory of Levels on a 24-megapixel layer (6000 x 4000 RGBA, 8 bits: 96 MB), preview then
# OK, in the running program offscreen (levels_peak_memory.cpp). The figure is the peak resident
# memory's growth from just before Levels opens, over the layer's bytes; the goal is at most 4.
#
#   bench/levels_peak_memory.sh [build folder]     (default: build)
set -euo pipefail
build=${1:-build}
driver="$build/bench/levels_peak_memory"
[ -x "$driver" ] || { echo "Build the benchmark first: cmake --build $build --target levels_peak_memory" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/levelspeak.XXXXXX")
trap 'rm -rf "$work"' EXIT
# A smooth gradient with noise, as a photograph compresses, written as an RGBA PNG.
/usr/bin/python3 - "$work/picture.png" <<'PY'
import struct, sys, zlib
import numpy as np
w, h = 6000, 4000
rng = np.random.default_rng(7)
y, x = np.mgrid[0:h, 0:w]
rgba = np.empty((h, w, 4), np.uint8)
rgba[..., 0] = (x * 255 // w + rng.integers(0, 16, (h, w))).clip(0, 255)
rgba[..., 1] = (y * 255 // h + rng.integers(0, 16, (h, w))).clip(0, 255)
rgba[..., 2] = ((x + y) * 255 // (w + h)).astype(np.uint8)
rgba[..., 3] = 255
rows = np.concatenate([np.zeros((h, 1), np.uint8), rgba.reshape(h, w * 4)], axis=1)
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
with open(sys.argv[1], "wb") as out:
    out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
              + chunk(b"IDAT", zlib.compress(rows.tobytes(), 1)) + chunk(b"IEND", b""))
PY
# The program's settings go to folders of the run's own.
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
echo "== Levels on a 6000 x 4000 RGBA layer: preview, then OK =="
QT_QPA_PLATFORM=offscreen "$driver" "$work/picture.png"
