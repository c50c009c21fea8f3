#!/usr/bin/python3
"""OpenCV's warpAffine doing the work of deform.cpp: 4000 x 3000 RGBA noise (the same
generator is not shared, the sizes and work are), turned by 7 degrees and scaled by 1.1 about
its centre, bilinear, each channel on its own as ours, into the bounding box of the result
that ours creates (4770 x 3812), with transparent white (ours' background for a layer with
alpha) where the result reaches outside the source. OpenCV puts pixel centres at whole
numbers, ours at halves, so the centre of the turn is ((width - 1) / 2, (height - 1) / 2) in
OpenCV's coordinates. It runs on as many threads as the process may use cores, as ours does.
Prints cpu_seconds=<CPU seconds of one warp, median of the runs>, all of OpenCV's threads
counted as the benchmark counts ours.

    deform_opencv.py [--dump OUT SOURCE]

With --dump it warps the picture in SOURCE (what `deform_bench --dump` writes) once, untimed,
and saves the result as a numpy array.
"""
import os
import sys
import statistics
import time

import cv2
import numpy as np

WIDTH, HEIGHT = 4000, 3000
ANGLE, SCALE = -7.0, 1.1  # OpenCV turns anticlockwise on screen by a positive angle, ours clockwise
RUNS = 7


def warp_matrix_and_size():
    """The matrix from source to result pixels in OpenCV's coordinates and the result's size."""
    # The bounding box of the turned layer's edges (ours rounds out to whole pixels).
    about_edges = cv2.getRotationMatrix2D((WIDTH / 2, HEIGHT / 2), ANGLE, SCALE)
    corners = np.array([[0, 0, 1], [WIDTH, 0, 1], [0, HEIGHT, 1], [WIDTH, HEIGHT, 1]], float) @ about_edges.T
    left, top = np.floor(corners.min(axis=0))
    right, bottom = np.ceil(corners.max(axis=0))
    matrix = cv2.getRotationMatrix2D(((WIDTH - 1) / 2, (HEIGHT - 1) / 2), ANGLE, SCALE)
    matrix[0, 2] -= left
    matrix[1, 2] -= top
    return matrix, (int(right - left), int(bottom - top))


def warp(picture, matrix, size):
    return cv2.warpAffine(picture, matrix, size, flags=cv2.INTER_LINEAR, borderMode=cv2.BORDER_CONSTANT,
                          borderValue=(255, 255, 255, 0))


def main():
    cv2.setNumThreads(len(os.sched_getaffinity(0)))
    picture = np.random.default_rng(7).integers(0, 256, (HEIGHT, WIDTH, 4), dtype=np.uint8)
    dump = sys.argv[2:4] if len(sys.argv) == 4 and sys.argv[1] == "--dump" else None
    if dump:
        sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
        from agree import read_picture
        picture = np.ascontiguousarray(read_picture(dump[1]))
    matrix, size = warp_matrix_and_size()
    if dump:
        np.save(dump[0], warp(picture, matrix, size))
        return
    times = []
    for _ in range(RUNS):
        start = time.process_time()
        warp(picture, matrix, size)
        times.append(time.process_time() - start)
    print(f"cpu_seconds={statistics.median(times):.6f}")


if __name__ == "__main__":
    main()
