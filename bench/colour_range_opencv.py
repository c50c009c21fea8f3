#!/usr/bin/python3
"""OpenCV beside colour_range.cpp, on the same pictures, on one thread or on all:
  region: cvtColor to Lab and inRange over the CIELAB box of the bench (5000 x 5000);
  patch:  matchTemplate with TM_SQDIFF of the 15 x 15 square at (490, 490) over 1000 x 1000,
          every place, as the bench's search of a spot below 16 pixels.
Prints cpu_seconds=<process CPU seconds of one run, worker threads included, median of the runs>.

    colour_range_opencv.py region|patch [1|all]     (default: 1)
    colour_range_opencv.py region|patch --dump PATH

The second form runs once, untimed, and saves the result as a numpy array: the region's mask,
or the 15 x 15 patch (R G B) at the best place that does not overlap the spot, where a repair
takes its patch from (matchTemplate's best is the spot itself).
"""
import os
import statistics
import sys
import time

import cv2
import numpy as np

RUNS = 7


def make_picture(side):
    y, x = np.mgrid[0:side, 0:side].astype(np.int64)
    red = ((x * 3 + y * 5) % 256).astype(np.uint8)
    green = (((x * 7) ^ (y * 3)) % 256).astype(np.uint8)
    blue = ((x + y * 2 + (x // 7) * 11) % 256).astype(np.uint8)
    return np.ascontiguousarray(np.dstack([blue, green, red]))


def region():
    picture = make_picture(5000)
    # OpenCV's 8-bit Lab: L x 255 / 100, a + 128, b + 128.
    low = np.array([40 * 255 / 100, -10 + 128, -10 + 128])
    high = np.array([70 * 255 / 100, 20 + 128, 30 + 128])

    def run():
        return cv2.inRange(cv2.cvtColor(picture, cv2.COLOR_BGR2LAB), low, high)

    return run


def patch():
    picture = make_picture(1000)
    template = np.ascontiguousarray(picture[490:505, 490:505])

    def run():
        return cv2.minMaxLoc(cv2.matchTemplate(picture, template, cv2.TM_SQDIFF))

    return run


def dump(kind, path):
    if kind == "region":
        np.save(path, region()())
        return
    picture = make_picture(1000)
    scores = cv2.matchTemplate(picture, np.ascontiguousarray(picture[490:505, 490:505]), cv2.TM_SQDIFF)
    scores[490 - 14:505, 490 - 14:505] = np.inf  # places whose patch overlaps the spot
    y, x = np.unravel_index(np.argmin(scores), scores.shape)
    np.save(path, cv2.cvtColor(np.ascontiguousarray(picture[y:y + 15, x:x + 15]), cv2.COLOR_BGR2RGB))


def main():
    if len(sys.argv) == 4 and sys.argv[2] == "--dump":
        return dump(sys.argv[1], sys.argv[3])
    cv2.setNumThreads(len(os.sched_getaffinity(0)) if sys.argv[2:3] == ["all"] else 1)  # 0 would turn threading off
    run = {"region": region, "patch": patch}[sys.argv[1]]()
    times = []
    for _ in range(RUNS):
        start = time.process_time()
        run()
        times.append(time.process_time() - start)
    print(f"cpu_seconds={statistics.median(times):.6f}")


if __name__ == "__main__":
    sys.exit(main())
