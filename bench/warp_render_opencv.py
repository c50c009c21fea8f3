#!/usr/bin/python3
"""OpenCV's remap with bilinear interpolation on the picture and field of warp_render.cpp
(4000 x 3000 RGBA, opaque), one thread. The field is the same smooth
displacement, given to remap at full resolution as absolute source positions (made before the
clock starts). Prints cpu_seconds=<CPU seconds of one remap, median of the runs>. With
"--dump PATH" it remaps once, untimed, and saves the result (R G B A) as a numpy array.
"""
import statistics
import sys
import time

import cv2
import numpy as np

WIDTH, HEIGHT = 4000, 3000
RUNS = 7


def make_picture():
    y, x = np.mgrid[0:HEIGHT, 0:WIDTH]
    blue = (x * 3 + y) & 255
    green = (x ^ y) & 255
    red = ((x * y) >> 4) & 255
    alpha = np.full_like(x, 255)
    return np.ascontiguousarray(np.dstack([blue, green, red, alpha]).astype(np.uint8))


def make_maps():
    y, x = np.mgrid[0:HEIGHT, 0:WIDTH].astype(np.float32)
    dx = 6 * np.sin(2 * np.pi * y / 400) + 3 * np.cos(2 * np.pi * x / 700)
    dy = 5 * np.cos(2 * np.pi * x / 500)
    return (x + dx).astype(np.float32), (y + dy).astype(np.float32)


def main():
    cv2.setNumThreads(1)
    picture = make_picture()
    map_x, map_y = make_maps()
    if len(sys.argv) == 3 and sys.argv[1] == "--dump":
        warped = cv2.remap(picture, map_x, map_y, cv2.INTER_LINEAR, borderMode=cv2.BORDER_REPLICATE)
        np.save(sys.argv[2], cv2.cvtColor(warped, cv2.COLOR_BGRA2RGBA))
        return
    times = []
    for _ in range(RUNS):
        start = time.process_time()
        warped = cv2.remap(picture, map_x, map_y, cv2.INTER_LINEAR, borderMode=cv2.BORDER_REPLICATE)
        times.append(time.process_time() - start)
    print(f"checksum={int(warped[::97, ::89].sum())}")
    print(f"cpu_seconds={statistics.median(times):.6f}")


if __name__ == "__main__":
    sys.exit(main())
