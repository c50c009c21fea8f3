#!/usr/bin/python3
"""OpenCV's intelligent scissors (segmentation.IntelligentScissorsMB) on the picture of
live_wire.cpp (1200 x 1200 grey discs): for a window of the side given as the argument, around
the centre, it builds the feature map of the window (applyImage), the distance map from the
centre (buildMap) and the contour to the window's far corner (getContour), as the live wire
seeds and finds its first path. Prints cpu_seconds=<CPU seconds of one round, median>.
With "--dump PATH" after the side it finds the contour once, untimed, and saves it as a numpy
mask of the window (255 on the contour).
"""
import statistics
import sys
import time

import cv2
import numpy as np

SIDE = 1200
RUNS = 9


def make_picture():
    y, x = np.mgrid[0:SIDE, 0:SIDE]
    value = (60 + (x + y) // 24).astype(np.int32)
    for k in range(12):
        cx, cy, r = (k * 397) % SIDE, (k * 631) % SIDE, 40 + (k * 53) % 160
        value[(x - cx) ** 2 + (y - cy) ** 2 < r * r] = 30 + (k * 37) % 200
    return value.astype(np.uint8)


def contour_of(crop, seed, target):
    scissors = cv2.segmentation.IntelligentScissorsMB()
    scissors.setEdgeFeatureCannyParameters(32, 100)
    scissors.setGradientMagnitudeMaxLimit(200)
    scissors.applyImage(crop)
    scissors.buildMap(seed)
    return scissors.getContour(target)


def main():
    window = int(sys.argv[1]) if len(sys.argv) > 1 else 150
    cv2.setNumThreads(1)
    picture = make_picture()
    left = top = SIDE // 2 - window // 2
    crop = np.ascontiguousarray(picture[top:top + window, left:left + window])
    seed = (window // 2, window // 2)
    target = (window - 1 - 1, window - 1 - 1)
    if len(sys.argv) == 4 and sys.argv[2] == "--dump":
        mask = np.zeros((window, window), np.uint8)
        for x, y in contour_of(crop, seed, target).reshape(-1, 2):
            mask[y, x] = 255
        np.save(sys.argv[3], mask)
        return
    times = []
    for _ in range(RUNS):
        start = time.process_time()
        contour = contour_of(crop, seed, target)
        times.append(time.process_time() - start)
    assert len(contour) > 0
    print(f"cpu_seconds={statistics.median(times):.6f}")


if __name__ == "__main__":
    main()
