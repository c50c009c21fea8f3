#!/usr/bin/python3
"""OpenCV's floodFill on the picture of magic_wand.cpp (2048 x 2048, grey noise within the
tolerance, a wall every 64 rows with a gap every 512 columns), from the centre, 4-connected,
tolerance 20 on each channel against the seed's colour, the selection written to a new mask
each time as the wand does. Prints cpu_seconds=<CPU seconds of one fill, median of the runs>.

OpenCV fills images of one or three 8-bit channels, so the picture has three channels here
where the wand reads four (alpha 255, which takes no part). With "--dump PATH" it fills once,
untimed, and saves the selection (255 inside) as a numpy array.
"""
import statistics
import sys
import time

import cv2
import numpy as np

SIDE = 2048
RUNS = 15


def make_picture():
    y, x = np.mgrid[0:SIDE, 0:SIDE]
    value = (120 + (x * 7 + y * 13) % 16).astype(np.uint8)
    wall = (y % 64 == 63) & (x % 512 != 0)
    value[wall] = 0
    return np.ascontiguousarray(np.dstack([value, value, value]))


def main():
    cv2.setNumThreads(1)
    picture = make_picture()
    flags = 4 | cv2.FLOODFILL_FIXED_RANGE | cv2.FLOODFILL_MASK_ONLY | (255 << 8)
    tolerance = (20, 20, 20)
    if len(sys.argv) == 3 and sys.argv[1] == "--dump":
        mask = np.zeros((SIDE + 2, SIDE + 2), np.uint8)
        cv2.floodFill(picture, mask, (SIDE // 2, SIDE // 2), 0, tolerance, tolerance, flags)
        np.save(sys.argv[2], mask[1:-1, 1:-1])
        return
    times = []
    filled = 0
    for _ in range(RUNS):
        start = time.process_time()
        mask = np.zeros((SIDE + 2, SIDE + 2), np.uint8)
        filled, _, _, _ = cv2.floodFill(picture, mask, (SIDE // 2, SIDE // 2), 0, tolerance, tolerance, flags)
        times.append(time.process_time() - start)
    print(f"filled={filled}")
    print(f"cpu_seconds={statistics.median(times):.6f}")


if __name__ == "__main__":
    sys.exit(main())
