#!/usr/bin/python3
"""OpenCV's fillPoly with LINE_AA on mask_raster.cpp's work: the same 50 wavy polygons of 64
corners filled into a cleared 8-bit 6000 x 4000 mask, timed from the clearing to the end of the
fill. GenerateMask allocates its mask cleared (in large pages); this mask is allocated once
before the runs, as a new numpy array's pages would fault in one by one inside the fill. OpenCV puts integer coordinates at
pixel centres and the mask puts them at pixel corners, so the points go in with 4 fraction
bits, half a pixel up and to the left.

Prints covered=<sum of mask values / 255> and cpu_seconds=<median of 5 runs, one thread>.
With "--dump PATH" it then fills once more and saves the mask as a numpy array.
"""
import math
import statistics
import sys
import time

import cv2
import numpy as np

WIDTH, HEIGHT, POLYGONS, CORNERS, RUNS = 6000, 4000, 50, 64, 5
SHIFT = 4  # fraction bits of the points


def regions():
    polygons = []
    for k in range(POLYGONS):
        cx, cy, r = 300 + (k % 10) * 560, 300 + (k // 10) * 700, 200 + 30 * (k % 7)
        points = []
        for i in range(CORNERS):
            angle = 2 * math.pi * i / CORNERS
            reach = r * (1 + 0.25 * math.sin(5 * angle))
            points.append((math.floor(cx + reach * math.cos(angle) + 0.5), math.floor(cy + reach * math.sin(angle) + 0.5)))
        polygons.append(np.array(points, np.int32) * (1 << SHIFT) - (1 << (SHIFT - 1)))
    return polygons


def main():
    cv2.setNumThreads(1)
    polygons = regions()
    times = []
    covered = 0.0
    mask = np.ones((HEIGHT, WIDTH), np.uint8)
    for _ in range(RUNS):
        start = time.process_time()
        mask.fill(0)
        cv2.fillPoly(mask, polygons, 255, cv2.LINE_AA, SHIFT)
        times.append(time.process_time() - start)
        covered = float(mask.sum(dtype=np.int64)) / 255
    print(f"covered={covered:.0f}")
    print(f"cpu_seconds={statistics.median(times):.6f}")
    if len(sys.argv) == 3 and sys.argv[1] == "--dump":
        mask = np.zeros((HEIGHT, WIDTH), np.uint8)
        cv2.fillPoly(mask, polygons, 255, cv2.LINE_AA, SHIFT)
        np.save(sys.argv[2], mask)


if __name__ == "__main__":
    main()
