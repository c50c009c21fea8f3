#!/usr/bin/python3
"""OpenCV's grabCut, one iteration initialised with a mask (GC_INIT_WITH_MASK), on the picture
and strokes of graph_cut.cpp: a 2000 x 2000 picture of colour gradients, eight discs and pixel
noise; the bar inside the first disc sure foreground, a 16-pixel frame sure background, the
rest probable background. One thread. Prints cpu_seconds=<CPU seconds of one call, median>.
With "--dump PATH" it cuts once, untimed, and saves the foreground (sure or probable) as a
mask, 255 inside.
"""
import statistics
import sys
import time

import cv2
import numpy as np

SIDE = 2000
FRAME = 16
RUNS = 3


def disc(k):
    return ((k * 613 + 300) % SIDE, (k * 389 + 500) % SIDE, 150 + (k * 97) % 300,
            (40 + k * 67) % 256, (200 + k * 41) % 256, (90 + k * 113) % 256)


def make_picture():
    y, x = np.mgrid[0:SIDE, 0:SIDE].astype(np.int64)
    red = 90 + x * 80 // SIDE
    green = 120 + y * 60 // SIDE
    blue = 150 - (x + y) * 50 // (2 * SIDE)
    for k in range(8):
        cx, cy, r, dr, dg, db = disc(k)
        inside = (x - cx) ** 2 + (y - cy) ** 2 < r * r
        red = np.where(inside, dr, red)
        green = np.where(inside, dg, green)
        blue = np.where(inside, db, blue)
    noise = (x * 7919 + y * 104729) % 23 - 11
    channels = [np.clip(c + noise, 0, 255).astype(np.uint8) for c in (blue, green, red)]
    return np.ascontiguousarray(np.dstack(channels))


def make_mask():
    mask = np.full((SIDE, SIDE), cv2.GC_PR_BGD, np.uint8)
    mask[:FRAME, :] = mask[-FRAME:, :] = cv2.GC_BGD
    mask[:, :FRAME] = mask[:, -FRAME:] = cv2.GC_BGD
    cx, cy = disc(0)[:2]
    mask[cy - 5:cy + 5, cx - 60:cx + 60] = cv2.GC_FGD
    return mask


def main():
    cv2.setNumThreads(1)
    picture = make_picture()
    if len(sys.argv) == 3 and sys.argv[1] == "--dump":
        mask = make_mask()
        cv2.grabCut(picture, mask, None, np.zeros((1, 65)), np.zeros((1, 65)), 1, cv2.GC_INIT_WITH_MASK)
        np.save(sys.argv[2], np.where((mask == cv2.GC_FGD) | (mask == cv2.GC_PR_FGD), 255, 0).astype(np.uint8))
        return
    times = []
    for _ in range(RUNS):
        mask = make_mask()
        background = np.zeros((1, 65), np.float64)
        foreground = np.zeros((1, 65), np.float64)
        start = time.process_time()
        cv2.grabCut(picture, mask, None, background, foreground, 1, cv2.GC_INIT_WITH_MASK)
        times.append(time.process_time() - start)
    print(f"cpu_seconds={statistics.median(times):.6f}")


if __name__ == "__main__":
    main()
