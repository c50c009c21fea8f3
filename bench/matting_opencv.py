#!/usr/bin/python3
"""OpenCV's alphamat infoFlow on the picture and trimap of matting.cpp: a 2000 x 2000 picture,
a red disc of radius 600 with a soft edge over a blue gradient, with pixel noise, and a 30-pixel
unknown band about the edge. One thread. Prints cpu_seconds=<CPU seconds of one call>. With
"--dump PATH" it saves the matte as a numpy array instead of timing.
"""
import sys
import time

import cv2
import numpy as np

SIDE, CENTRE, RADIUS, BAND = 2000, 1000, 600, 15


def main():
    cv2.setNumThreads(1)
    y, x = np.mgrid[0:SIDE, 0:SIDE].astype(np.int64)
    r = np.hypot(x - CENTRE, y - CENTRE)
    a = np.clip((RADIUS + 4 - r) / 8, 0, 1)
    noise = (x * 7919 + y * 104729) % 11 - 5
    red = a * 220 + (1 - a) * 20
    green = a * 40 + (1 - a) * (20 + x * 60 // SIDE)
    blue = a * 40 + (1 - a) * (180 - y * 60 // SIDE)
    channels = [np.clip(np.rint(c) + noise, 0, 255).astype(np.uint8) for c in (blue, green, red)]
    picture = np.ascontiguousarray(np.dstack(channels))
    trimap = np.full((SIDE, SIDE), 128, np.uint8)
    trimap[r < RADIUS - BAND] = 255
    trimap[r >= RADIUS + BAND] = 0
    if len(sys.argv) == 3 and sys.argv[1] == "--dump":
        np.save(sys.argv[2], cv2.alphamat.infoFlow(picture, trimap))
        return
    start = time.process_time()
    cv2.alphamat.infoFlow(picture, trimap)
    print(f"cpu_seconds={time.process_time() - start:.6f}")


if __name__ == "__main__":
    main()
