#!/usr/bin/python3
"""OpenCV's HDR steps on the brackets of hdr_merge.cpp (three 4000 x 3000 8-bit RGB brackets of
a gamma-2.2 camera at -2, 0 and +2 stops, the brightest shifted by (3, 2) pixels):
MergeDebevec with the sRGB response, CalibrateDebevec, or AlignMTB. Prints
cpu_seconds=<CPU seconds of the step, median of the runs>.

    hdr_merge_opencv.py merge|infer|align [runs]
    hdr_merge_opencv.py merge|infer|align --dump PATH

With --dump the step runs once, untimed, and saves its result: the radiance (R G B, numpy), the
response curves (ln of the response, 256 x 1 x R G B, numpy), or for align a text file of the
shift that moves the brightest bracket onto the reference ("X Y").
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
    number = (y // 50) * 80 + x // 50
    tile = ((number.astype(np.uint64) * 2654435761 & 0xFFFFFFFF) >> 16) % 97
    base = 0.002 * np.exp(0.07 * tile + 0.0004 * (x + y))
    return np.dstack([base * np.exp(0.1 * c) for c in range(3)])


def bracket(exposure, shift_x=0, shift_y=0):
    v = np.minimum(1.0, radiance(shift_x, shift_y) * exposure)
    return np.ascontiguousarray(np.rint(255 * v ** (1 / 2.2)).astype(np.uint8))


def srgb_response():
    v = np.arange(256) / 255.0
    linear = np.where(v > 0.0405, ((v + 0.055) / 1.055) ** 2.4, v / 12.92)
    return np.repeat(np.maximum(linear, 0.0001).astype(np.float32).reshape(256, 1, 1), 3, axis=2)


def dump(step, images, times_array, response, path):
    if step == "align":
        # AlignMTB moves every image onto the middle one by the shift calculateShift finds.
        grey = [cv2.cvtColor(b, cv2.COLOR_BGR2GRAY) for b in images]
        dx, dy = cv2.createAlignMTB().calculateShift(grey[1], grey[2])
        with open(path, "w") as f:
            f.write("%d %d\n" % (dx, dy))
    elif step == "infer":
        curves = cv2.createCalibrateDebevec().process(images, times_array)
        np.save(path, np.log(curves[:, :, ::-1]).reshape(256, 1, 3))
    else:
        merged = cv2.createMergeDebevec().process(images, times_array, response)
        np.save(path, merged[:, :, ::-1])


def main():
    step = sys.argv[1] if len(sys.argv) > 1 else "merge"
    images = [bracket(0.25), bracket(1.0), bracket(4.0, 3, 2)]
    times_array = np.array([0.25, 1.0, 4.0], dtype=np.float32)
    response = srgb_response()
    if len(sys.argv) == 4 and sys.argv[2] == "--dump":
        dump(step, images, times_array, response, sys.argv[3])
        return
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 3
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
