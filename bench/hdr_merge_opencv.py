#!/usr/bin/python3
"""OpenCV's HDR steps on the brackets of hdr_merge.cpp (three 4000 x 3000 8-bit RGB brackets of
a gamma-2.2 camera at -2, 0 and +2 stops, the brightest shifted by (3, 2) pixels):
MergeDebevec with the sRGB response, CalibrateDebevec, or AlignMTB. Prints
cpu_seconds=<CPU seconds of the step, median of the runs>.

    hdr_merge_opencv.py merge|infer|align [runs]
"""
import statistics
import sys
import time

import cv2
import numpy as np

WIDTH, HEIGHT = 4000, 3000


def radiance(shift_x, shift_y):
    y, x = np.mgrid[0:HEIGHT, 0:WIDTH]
    x = x + shift_x
    y = y + shift_y
    tile = ((y // 50) * 80 + x // 50) % 97
    base = 0.002 * np.exp(0.07 * tile + 0.0004 * (x + y))
    return np.dstack([base * np.exp(0.1 * c) for c in range(3)])


def bracket(exposure, shift_x=0, shift_y=0):
    v = np.minimum(1.0, radiance(shift_x, shift_y) * exposure)
    return np.ascontiguousarray(np.rint(255 * v ** (1 / 2.2)).astype(np.uint8))


def srgb_response():
    v = np.arange(256) / 255.0
    linear = np.where(v > 0.0405, ((v + 0.055) / 1.055) ** 2.4, v / 12.92)
    return np.repeat(np.maximum(linear, 0.0001).astype(np.float32).reshape(256, 1, 1), 3, axis=2)


def main():
    step = sys.argv[1] if len(sys.argv) > 1 else "merge"
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    images = [bracket(0.25), bracket(1.0), bracket(4.0, 3, 2)]
    times_array = np.array([0.25, 1.0, 4.0], dtype=np.float32)
    response = srgb_response()
    times = []
    for _ in range(runs):
        start = time.process_time()
        if step == "align":
            out = []
            cv2.createAlignMTB().process(images, out)
        elif step == "infer":
            cv2.createCalibrateDebevec().process(images, times_array)
        else:
            cv2.createMergeDebevec().process(images, times_array, response)
        times.append(time.process_time() - start)
    print(f"cpu_seconds={statistics.median(times):.6f}")


if __name__ == "__main__":
    sys.exit(main())
