#!/usr/bin/python3
"""OpenCV's seamlessClone (NORMAL_CLONE) on heal_spots.cpp's work: 20 round spots of radius 50 on
the same 6000 x 4000 picture, each source circle 150 pixels right and 90 down of its target.

seamlessClone copies its whole destination before it blends, which would time 20 copies of a
24 MP picture; so each call is given the target's neighbourhood (the spot's square with an
8-pixel margin) as its destination and the result is written back: the same solve on both
sides. OpenCV clones 3-channel pictures, ours keeps the fourth (alpha) channel as well.

Prints checksum= and cpu_seconds=<median of 5 runs, CPU time, one thread>. With a file name,
writes there the 20 healed target squares as heal_spots does (101 x 101, blue, green, red bytes).
"""
import statistics
import sys
import time

import cv2
import numpy as np

WIDTH, HEIGHT, RADIUS, SPOTS, RUNS, MARGIN = 6000, 4000, 50, 20, 5, 8


def make_picture():
    y, x = np.mgrid[0:HEIGHT, 0:WIDTH]
    blue = (x * 3 + y) & 255
    green = (x ^ y) & 255
    red = ((x * y) >> 4) & 255
    return np.ascontiguousarray(np.dstack([blue, green, red]).astype(np.uint8))


def target_centre(k):
    return 400 + (k % 5) * 1200, 500 + (k // 5) * 1000


def main():
    cv2.setNumThreads(1)
    side = 2 * RADIUS + 1
    mask = np.zeros((side, side), np.uint8)
    cv2.circle(mask, (RADIUS, RADIUS), RADIUS, 255, -1)
    times = []
    for _ in range(RUNS):
        picture = make_picture()
        start = time.process_time()
        for k in range(SPOTS):
            cx, cy = target_centre(k)
            sx, sy = cx + 150, cy + 90
            source = picture[sy - RADIUS:sy + RADIUS + 1, sx - RADIUS:sx + RADIUS + 1].copy()
            top, left = cy - RADIUS - MARGIN, cx - RADIUS - MARGIN
            around = picture[top:top + side + 2 * MARGIN, left:left + side + 2 * MARGIN]
            centre = (RADIUS + MARGIN, RADIUS + MARGIN)
            around[:] = cv2.seamlessClone(source, np.ascontiguousarray(around), mask, centre, cv2.NORMAL_CLONE)
        times.append(time.process_time() - start)
    checksum = 0
    for k in range(SPOTS):
        cx, cy = target_centre(k)
        checksum += int(picture[cy - 11, cx + 7].sum())
    if len(sys.argv) > 1:
        with open(sys.argv[1], "wb") as out:
            for k in range(SPOTS):
                cx, cy = target_centre(k)
                out.write(picture[cy - RADIUS:cy + RADIUS + 1, cx - RADIUS:cx + RADIUS + 1].tobytes())
    print(f"checksum={checksum}")
    print(f"cpu_seconds={statistics.median(times):.6f}")


if __name__ == "__main__":
    main()
