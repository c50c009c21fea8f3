#!/usr/bin/python3
"""OpenCV's side of compare_motion_blur.sh: filter2D over a 1600 x 1200 RGBA 8-bit picture in a
raw file with a horizontal line kernel of LENGTH + 1 taps (the motion blur at angle 0 and that
distance), into a preallocated result, timed around the call. Prints the median wall seconds.

    motion_blur_opencv.py PICTURE LENGTH RUNS
"""
import statistics
import sys
import time

import cv2
import numpy

picture = numpy.fromfile(sys.argv[1], dtype=numpy.uint8).reshape(1200, 1600, 4)
length = int(sys.argv[2])
kernel = numpy.full((1, length + 1), 1.0 / (length + 1), dtype=numpy.float32)
result = numpy.empty_like(picture)
times = []
for _ in range(int(sys.argv[3])):
    start = time.perf_counter()
    cv2.filter2D(picture, -1, kernel, dst=result, borderType=cv2.BORDER_REPLICATE)
    times.append(time.perf_counter() - start)
print(f"{statistics.median(times):.6f}")
