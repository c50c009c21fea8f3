#!/usr/bin/python3
"""OpenCV doing the work of one hand-pan frame of the image view in the split mode: each of the
two 6000 x 4000 RGBA pictures (before and after) resized to 33 % with INTER_AREA and blended
over an 8-pixel checkerboard of light grey (200) and white. Prints cpu_seconds= (the process's
CPU time around the calls, every thread) for paired_cpu.py.

    corvane_view_opencv.py [--write FOLDER]   (with --write: blends FOLDER/after.bgra once and
                                               writes FOLDER/opencv_after.bgra)
"""
import sys
import time

import cv2
import numpy as np

WIDTH, HEIGHT, SCALE = 6000, 4000, 0.33


def checkerboard(width, height):
    y, x = np.indices((height, width))
    grey = ((x // 8) % 2) != ((y // 8) % 2)
    board = np.where(grey, 200, 255).astype(np.uint8)
    return np.repeat(board[:, :, None], 3, axis=2)


def frame(picture, board):
    small = cv2.resize(picture, (round(WIDTH * SCALE), round(HEIGHT * SCALE)), interpolation=cv2.INTER_AREA)
    alpha = cv2.merge([small[:, :, 3]] * 3)
    colour = small[:, :, :3]
    # colour * alpha + board * (255 - alpha), rounded, in 16-bit integers
    blended = cv2.add(cv2.multiply(colour, alpha, dtype=cv2.CV_16U), cv2.multiply(board, cv2.bitwise_not(alpha), dtype=cv2.CV_16U))
    return cv2.convertScaleAbs(blended, alpha=1 / 255.0)


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--write":
        folder = sys.argv[2]
        picture = np.fromfile(f"{folder}/after.bgra", dtype=np.uint8).reshape(HEIGHT, WIDTH, 4)
        small = (round(WIDTH * SCALE), round(HEIGHT * SCALE))
        frame(picture, checkerboard(*small)).tofile(f"{folder}/opencv_after.bgra")
        return
    rng = np.random.default_rng(3)
    pictures = [rng.integers(0, 256, size=(HEIGHT, WIDTH, 4), dtype=np.uint8) for _ in range(2)]
    board = checkerboard(round(WIDTH * SCALE), round(HEIGHT * SCALE))
    start = time.process_time()
    for picture in pictures:
        frame(picture, board)
    print(f"cpu_seconds={time.process_time() - start}")


main()
