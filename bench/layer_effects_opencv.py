"""The layer-effects steps of layer_effects.cpp in OpenCV, timed in memory: a 4000 x 3000
soft-edged shape with a drop shadow (blur 20, distance 15: blur, shift, tint, composite)
and a bevel (blur 10: blur, Sobel, shading, screen, multiply), written for the bench: OpenCV
for the blurs, the shift and Sobel (on the threads given), numpy for the arithmetic (one
thread). Writes the median CPU seconds (user + system, every thread) of five runs for each
thread count given to the file named first.

    /usr/bin/python3 bench/layer_effects_opencv.py out.txt 1 2 4 8
    /usr/bin/python3 bench/layer_effects_opencv.py --dump PATH

With --dump it renders once, untimed, and saves the result over white (R G B) as a numpy array.
"""
import sys
import time

import cv2
import numpy as np

W, H = 4000, 3000


def shape():
    alpha = np.zeros((H, W), np.float32)
    cv2.circle(alpha, (W // 2, H // 2), 1100, 1.0, -1)
    return cv2.GaussianBlur(alpha, (0, 0), 4)


def effects(alpha, colour):
    # drop shadow: blur, shift, tint and composite under the layer
    shadow = cv2.GaussianBlur(alpha, (41, 41), 20 / 3)
    shifted = cv2.warpAffine(shadow, np.float32([[1, 0, 11], [0, 1, 11]]), (W, H))
    out = np.zeros((H, W, 4), np.float32)
    out[..., 3] = shifted * 0.75
    out[..., 3] = alpha + out[..., 3] * (1 - alpha)
    out[..., :3] = colour * alpha[..., None]
    # bevel: blur, Sobel, Lambert shading, screen the highlight, multiply the shadow
    height = cv2.GaussianBlur(alpha, (21, 21), 10 / 3) * 10
    gx = cv2.Sobel(height, cv2.CV_32F, 1, 0, ksize=3) / 8
    gy = cv2.Sobel(height, cv2.CV_32F, 0, 1, ksize=3) / 8
    norm = np.sqrt(gx * gx + gy * gy + 1)
    lx, ly, lz = -0.61, -0.61, 0.5
    shade = (-gx * lx - gy * ly + lz) / norm - lz
    light = np.clip(shade, 0, 1) * alpha
    dark = np.clip(-shade, 0, 1) * alpha
    rgb = out[..., :3]
    rgb = 1 - (1 - rgb) * (1 - 0.75 * light[..., None])
    rgb = rgb * (1 - 0.75 * dark[..., None])
    out[..., :3] = rgb
    return (out * 255).astype(np.uint8)


def main():
    alpha = shape()
    colour = np.float32([0.2, 0.5, 0.8])
    if len(sys.argv) == 3 and sys.argv[1] == "--dump":
        # The colours are premultiplied: over white each gains what alpha leaves.
        out = effects(alpha, colour).astype(np.int32)
        np.save(sys.argv[2], np.clip(out[..., :3] + 255 - out[..., 3:], 0, 255).astype(np.uint8))
        return
    lines = []
    for threads in [int(t) for t in sys.argv[2:]]:
        cv2.setNumThreads(threads)
        times = []
        for _ in range(5):
            start = time.process_time()
            effects(alpha, colour)
            times.append(time.process_time() - start)
        times.sort()
        lines.append(f"{threads} {times[2]:.6f}")
    with open(sys.argv[1], "w") as out:
        out.write("\n".join(lines) + "\n")


main()
