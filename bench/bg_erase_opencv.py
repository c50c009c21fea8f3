#!/usr/bin/python3
"""OpenCV's floodFill on the picture of fill_bench.cpp's BgEraseSearch (4000 x 3000, grey noise
within the tolerance everywhere), from the centre, 4-connected, tolerance 20 on each channel
against the seed's colour, into a new mask each time. Prints cpu_seconds=<CPU seconds of one
fill, median of the runs>. OpenCV fills three 8-bit channels where the eraser reads four.
With "--dump PATH" it fills once, untimed, and saves the region found (255 inside) as a numpy
array.
"""
import statistics
import sys
import time

import cv2
import numpy as np

WIDTH, HEIGHT, RUNS = 4000, 3000, 7


def main():
    cv2.setNumThreads(1)
    y, x = np.mgrid[0:HEIGHT, 0:WIDTH]
    value = (120 + (x * 7 + y * 13) % 16).astype(np.uint8)
    picture = np.ascontiguousarray(np.dstack([value, value, value]))
    flags = 4 | cv2.FLOODFILL_FIXED_RANGE | cv2.FLOODFILL_MASK_ONLY | (255 << 8)
    tolerance = (20, 20, 20)
    if len(sys.argv) == 3 and sys.argv[1] == "--dump":
        mask = np.zeros((HEIGHT + 2, WIDTH + 2), np.uint8)
        cv2.floodFill(picture, mask, (WIDTH // 2, HEIGHT // 2), 0, tolerance, tolerance, flags)
        np.save(sys.argv[2], mask[1:-1, 1:-1])
        return
    times = []
    for _ in range(RUNS):
        start = time.process_time()
        mask = np.zeros((HEIGHT + 2, WIDTH + 2), np.uint8)
        cv2.floodFill(picture, mask, (WIDTH // 2, HEIGHT // 2), 0, tolerance, tolerance, flags)
        times.append(time.process_time() - start)
    print(f"cpu_seconds={statistics.median(times):.6f}")


if __name__ == "__main__":
    sys.exit(main())
