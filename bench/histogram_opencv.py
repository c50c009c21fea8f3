#!/usr/bin/python3
"""OpenCV's calcHist on the pixels histogram_bench wrote (4000 x 3000 BGRA rows, the path is
the first argument): the red channel alone, and blue, green and red added together as the
Histogram tab's all-colours count does. Prints the median CPU seconds of each.
"""
import statistics
import sys
import time

import cv2
import numpy as np

WIDTH, HEIGHT = 4000, 3000
RUNS = 9


def median_seconds(work):
    times = []
    for _ in range(RUNS):
        start = time.process_time()
        work()
        times.append(time.process_time() - start)
    return statistics.median(times)


def main():
    cv2.setNumThreads(1)
    pixels = np.fromfile(sys.argv[1], np.uint8).reshape(HEIGHT, WIDTH, 4)
    red = median_seconds(lambda: cv2.calcHist([pixels], [2], None, [256], [0, 256]))
    every = median_seconds(lambda: sum(cv2.calcHist([pixels], [c], None, [256], [0, 256]) for c in range(3)))
    print(f"opencv_red_seconds={red:.4f}")
    print(f"opencv_all_seconds={every:.4f}")


if __name__ == "__main__":
    main()
