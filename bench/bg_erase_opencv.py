#!/usr/bin/python3
"""OpenCV's floodFill on the picture of fill_bench.cpp's BgEraseSearch (4000 x 3000, grey noise
within the tolerance everywhere), from the centre, 4-connected, tolerance 20 on each channel
against the seed's colour, into a new mask each time. With "dab" it fills only BgEraseDab's
brush area, the 200 x 200 square about the centre, as a view of the picture, a hundred fills
to each timing. Prints cpu_seconds=<CPU seconds of one fill, median of the runs>. OpenCV fills
three 8-bit channels where the eraser reads four.

    bg_erase_opencv.py [dab] [--dump PATH]

With "--dump PATH" it fills once, untimed, and saves the region found (255 inside) as a numpy
array.
"""
import statistics
import sys
import time

import cv2
import numpy as np

WIDTH, HEIGHT, RUNS = 4000, 3000, 7
DAB_SIDE, DAB_FILLS = 200, 100


def main():
    args = sys.argv[1:]
    dab = bool(args) and args[0] == "dab"
    if dab:
        args = args[1:]
    cv2.setNumThreads(1)
    y, x = np.mgrid[0:HEIGHT, 0:WIDTH]
    value = (120 + (x * 7 + y * 13) % 16).astype(np.uint8)
    picture = np.ascontiguousarray(np.dstack([value, value, value]))
    seed = (WIDTH // 2, HEIGHT // 2)
    fills = 1
    if dab:
        left, top = (WIDTH - DAB_SIDE) // 2, (HEIGHT - DAB_SIDE) // 2
        picture = picture[top:top + DAB_SIDE, left:left + DAB_SIDE]
        seed = (seed[0] - left, seed[1] - top)
        fills = DAB_FILLS
    height, width = picture.shape[:2]
    flags = 4 | cv2.FLOODFILL_FIXED_RANGE | cv2.FLOODFILL_MASK_ONLY | (255 << 8)
    tolerance = (20, 20, 20)
    if len(args) == 2 and args[0] == "--dump":
        mask = np.zeros((height + 2, width + 2), np.uint8)
        cv2.floodFill(picture, mask, seed, 0, tolerance, tolerance, flags)
        np.save(args[1], mask[1:-1, 1:-1])
        return
    times = []
    for _ in range(RUNS):
        start = time.process_time()
        for _ in range(fills):
            mask = np.zeros((height + 2, width + 2), np.uint8)
            cv2.floodFill(picture, mask, seed, 0, tolerance, tolerance, flags)
        times.append((time.process_time() - start) / fills)
    print(f"cpu_seconds={statistics.median(times):.9f}")


if __name__ == "__main__":
    sys.exit(main())
