#!/usr/bin/python3
"""A photo-like picture for the fill benchmarks (magic wand, background eraser): smooth shapes
at several scales (noise enlarged by cubic interpolation from 1/256, 1/64 and 1/16 of the
side), each channel a little apart, and fine grain of 3 levels. Fills from a seed over it
stop at ragged edges and leave holes, as they do on a photograph.

    photo_picture.py WIDTH HEIGHT PATH

writes the picture to PATH as raw rows of R G B bytes; make() gives it as an array.
"""
import sys

import numpy as np


def make(width, height):
    import cv2
    rng = np.random.default_rng(7)

    def field(scale, amplitude):
        side = max(width, height)
        noise = rng.standard_normal((side // scale + 4, side // scale + 4)).astype(np.float32)
        return cv2.resize(noise, (side, side), interpolation=cv2.INTER_CUBIC)[:height, :width] * amplitude

    shapes = field(256, 40) + field(64, 18) + field(16, 8)
    channels = []
    for c, offset in enumerate((0, 17, -23)):
        value = 128 + shapes * (1 + 0.15 * c) + field(32, 6) + offset
        value += rng.standard_normal((height, width)).astype(np.float32) * 3
        channels.append(np.clip(value, 0, 255).astype(np.uint8))
    return np.ascontiguousarray(np.dstack(channels))


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    make(int(sys.argv[1]), int(sys.argv[2])).tofile(sys.argv[3])


if __name__ == "__main__":
    main()
