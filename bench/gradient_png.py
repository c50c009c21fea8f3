#!/usr/bin/python3
"""A smooth gradient with noise, as a photograph compresses, written as an RGBA PNG of 8 bits
a channel (6000 x 4000 unless given).

    gradient_png.py PATH [WIDTH HEIGHT]
"""
import struct
import sys
import zlib

import numpy as np

path = sys.argv[1]
w, h = (int(sys.argv[2]), int(sys.argv[3])) if len(sys.argv) == 4 else (6000, 4000)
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


with open(path, "wb") as out:
    out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
              + chunk(b"IDAT", zlib.compress(rows.tobytes(), 1)) + chunk(b"IEND", b""))
