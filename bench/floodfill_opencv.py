#!/usr/bin/python3
"""OpenCV's floodFill on the picture of magic_wand.cpp (photo_picture.py's, 2048 x 2048, read
from the raw RGB file PICTURE), from the seed of the fill named by its share (5, 30 or 98 %),
4-connected, with its tolerance on each channel against the seed's colour, the selection
written to a new mask each time as the wand does. Prints cpu_seconds=<CPU seconds of one fill,
median of the runs>.

    floodfill_opencv.py PICTURE PERCENT [--dump PATH]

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
# Share of the picture (%): seed and tolerance, as in magic_wand.cpp.
FILLS = {5: ((1280, 256), 31), 30: ((768, 256), 67), 98: ((768, 1792), 109)}


def main():
    if len(sys.argv) not in (3, 5):
        sys.exit(__doc__)
    cv2.setNumThreads(1)
    picture = np.fromfile(sys.argv[1], dtype=np.uint8, count=SIDE * SIDE * 3).reshape(SIDE, SIDE, 3)
    seed, tolerance = FILLS[int(sys.argv[2])]
    flags = 4 | cv2.FLOODFILL_FIXED_RANGE | cv2.FLOODFILL_MASK_ONLY | (255 << 8)
    bounds = (tolerance,) * 3
    if len(sys.argv) == 5 and sys.argv[3] == "--dump":
        mask = np.zeros((SIDE + 2, SIDE + 2), np.uint8)
        cv2.floodFill(picture, mask, seed, 0, bounds, bounds, flags)
        np.save(sys.argv[4], mask[1:-1, 1:-1])
        return
    times = []
    filled = 0
    for _ in range(RUNS):
        start = time.process_time()
        mask = np.zeros((SIDE + 2, SIDE + 2), np.uint8)
        filled, _, _, _ = cv2.floodFill(picture, mask, seed, 0, bounds, bounds, flags)
        times.append(time.process_time() - start)
    print(f"filled={filled} ({100 * filled / SIDE / SIDE:.1f} %)")
    print(f"cpu_seconds={statistics.median(times):.6f}")


if __name__ == "__main__":
    sys.exit(main())
