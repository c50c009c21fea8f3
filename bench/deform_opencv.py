#!/usr/bin/python3
"""OpenCV's warpAffine on the picture of deform.cpp: 4000 x 3000 RGBA noise (the same
generator is not shared, the sizes and work are), turned by 7 degrees and scaled by 1.1 about
its centre, bilinear, into the bounding box of the result. Prints cpu_seconds=<CPU seconds of
one warp, median of the runs>, all of OpenCV's threads counted as the benchmark counts ours.

    deform_opencv.py [--dump OUT SOURCE]

With --dump it warps the picture in SOURCE (what `deform_bench --dump` writes) once, untimed,
and saves the result as a numpy array.
"""
import math
import os
import sys
import statistics
import time

import cv2
import numpy as np

WIDTH, HEIGHT = 4000, 3000
RUNS = 7


def main():
    picture = np.random.default_rng(7).integers(0, 256, (HEIGHT, WIDTH, 4), dtype=np.uint8)
    dump = sys.argv[2:4] if len(sys.argv) == 4 and sys.argv[1] == "--dump" else None
    if dump:
        sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
        from agree import read_picture
        picture = np.ascontiguousarray(read_picture(dump[1]))
    matrix = cv2.getRotationMatrix2D((WIDTH / 2, HEIGHT / 2), -7.0, 1.1)
    corners = np.array([[0, 0, 1], [WIDTH, 0, 1], [0, HEIGHT, 1], [WIDTH, HEIGHT, 1]], float) @ matrix.T
    left, top = np.floor(corners.min(axis=0))
    right, bottom = np.ceil(corners.max(axis=0))
    matrix[0, 2] -= left
    matrix[1, 2] -= top
    size = (int(right - left), int(bottom - top))
    if dump:
        np.save(dump[0], cv2.warpAffine(picture, matrix, size, flags=cv2.INTER_LINEAR, borderMode=cv2.BORDER_CONSTANT))
        return
    times = []
    for _ in range(RUNS):
        start = time.process_time()
        cv2.warpAffine(picture, matrix, size, flags=cv2.INTER_LINEAR, borderMode=cv2.BORDER_CONSTANT)
        times.append(time.process_time() - start)
    print(f"cpu_seconds={statistics.median(times):.6f}")


if __name__ == "__main__":
    main()
