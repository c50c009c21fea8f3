#!/usr/bin/python3
"""OpenCV's resize with INTER_LINEAR of the 40 pictures of LayersTreeBench.cpp (4000 x 3000,
four 8-bit channels, the gradients of TenLayerDocument.h without their noise) to the 56 x 42
thumbnails the Layers tree draws, on one thread as ours draws them. Bilinear reads the 2 x 2
source pixels nearest each thumbnail pixel's centre: the same sampling as our thumbnails, which
take about 4 source pixels per thumbnail pixel (INTER_AREA would average every pixel, some
1,800 per thumbnail pixel, which is other work). Prints cpu_seconds=<CPU seconds of resizing
all 40, the mean of the runs>: the figure Google Benchmark gives for ours (its CPU time over
its iterations), the first run, whose pictures are not yet in the cache, counted on both sides. With "--dump PATH" it saves the thumbnails of the first ten
pictures, one under another (R G B A as the Layers tree's layers hold them), instead.
"""
import statistics
import sys
import time

import cv2
import numpy as np

WIDTH, HEIGHT, LAYERS, RUNS = 4000, 3000, 40, 5
THUMBNAIL = (56, 42)


def make_picture(seed):
    y, x = np.mgrid[0:HEIGHT, 0:WIDTH]
    return np.ascontiguousarray(np.dstack([
        (x * (seed + 1) // 16) % 256, (y * (seed + 2) // 12) % 256, ((x + y) * (seed + 3) // 28) % 256,
        np.full((HEIGHT, WIDTH), 255)]).astype(np.uint8))


def main():
    cv2.setNumThreads(1)
    pictures = [make_picture(i % 10) for i in range(LAYERS)]
    if len(sys.argv) == 3 and sys.argv[1] == "--dump":
        # The layers hold the first channel's formula in blue, the third's in red.
        thumbnails = [cv2.resize(p, THUMBNAIL, interpolation=cv2.INTER_LINEAR)[:, :, [2, 1, 0, 3]] for p in pictures[:10]]
        np.save(sys.argv[2], np.concatenate(thumbnails))
        return
    times = []
    for _ in range(RUNS):
        start = time.process_time()
        for picture in pictures:
            cv2.resize(picture, THUMBNAIL, interpolation=cv2.INTER_LINEAR)
        times.append(time.process_time() - start)
    print(f"cpu_seconds={statistics.mean(times):.6f}")


if __name__ == "__main__":
    sys.exit(main())
