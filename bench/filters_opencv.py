#!/usr/bin/python3
"""OpenCV's side of compare_filters.sh, as a program of its own: one of the four filters over
the 5000 x 5000 RGBA 8-bit picture in a raw file, into a preallocated result, on one thread or
on all, timed around the call. Prints the median seconds of the runs: process CPU time (user +
system, worker threads included), or wall time when the last argument is "wall".

    filters_opencv.py gaussian|unsharp|median|twirl 1|all RUNS PICTURE [wall]
    filters_opencv.py gaussian|unsharp|median|twirl 1|all --dump PATH PICTURE

The second form runs the filter once, untimed, the way ours works on colour with alpha, and
saves its result as a numpy array: ours blurs and samples colour premultiplied by alpha, these
calls straight colour, which differs wherever alpha varies. So the dump premultiplies the
picture into floats, runs the same call on those, and divides by the result's alpha (for the
unsharp mask: the blur so taken, then 2 x sample - blur on the straight colour, alpha kept).
The timed runs are the plain calls on the bytes, less work than ours.

gaussian: GaussianBlur sigma 10 (61 taps, as ours); unsharp: GaussianBlur sigma 2 (13 taps)
+ addWeighted (amount 1); median: medianBlur 11; twirl: remap, bilinear, edges repeated
(BORDER_REPLICATE, as ours), through a map built before the timed runs that does exactly our
twirl: the place (dx, dy) from the centre reads from (dx, dy) turned by -t, that is
(dx cos t + dy sin t, dy cos t - dx sin t), with t = 180 degrees x (1 - r / R) squared within
R, half the picture's side, and 0 beyond.
"""
import os
import statistics
import sys
import time

import cv2
import numpy

SIDE = 5000


def twirl_maps():
    y, x = numpy.mgrid[0:SIDE, 0:SIDE].astype(numpy.float32)
    cx = cy = SIDE / 2.0
    dx, dy = x - cx, y - cy
    fall = numpy.maximum(0.0, 1.0 - numpy.sqrt(dx * dx + dy * dy) / (SIDE / 2.0))
    turn = (numpy.pi * fall * fall).astype(numpy.float32)
    c, s = numpy.cos(turn), numpy.sin(turn)
    return (cx + dx * c + dy * s).astype(numpy.float32), (cy + dy * c - dx * s).astype(numpy.float32)


def gaussian(pixels, sigma, dst=None):
    """GaussianBlur with our kernel's length, 6 sigma + 1 taps (OpenCV's own for bytes, not floats)."""
    size = 6 * sigma + 1
    return cv2.GaussianBlur(pixels, (size, size), sigma, dst=dst)


def unpremultiplied(premultiplied):
    """Float colour premultiplied by alpha (0 to 1) back to straight bytes, alpha as it is."""
    alpha = premultiplied[:, :, 3:]
    colour = numpy.where(alpha > 0, premultiplied[:, :, :3] / numpy.maximum(alpha, 1e-12), 0.0)
    return numpy.clip(numpy.rint(numpy.concatenate([colour, alpha * 255.0], axis=2)), 0, 255).astype(numpy.uint8)


def premultiplied_result(name, pixels):
    """The filter's result as ours makes it, on colour premultiplied by alpha."""
    straight = pixels.astype(numpy.float32)
    alpha = straight[:, :, 3:] / 255.0
    premultiplied = numpy.concatenate([straight[:, :, :3] * alpha, alpha], axis=2)
    if name == "gaussian":
        return unpremultiplied(gaussian(premultiplied, 10))
    if name == "twirl":
        maps = twirl_maps()
        return unpremultiplied(cv2.remap(premultiplied, maps[0], maps[1], cv2.INTER_LINEAR,
                                         borderMode=cv2.BORDER_REPLICATE))
    blurred = unpremultiplied(gaussian(premultiplied, 2)).astype(numpy.float32)
    out = numpy.clip(numpy.rint(2.0 * straight - blurred), 0, 255).astype(numpy.uint8)
    out[:, :, 3] = pixels[:, :, 3]
    return out


def work(name, pixels):
    """The call to time, with its maps and results made beforehand."""
    out = numpy.empty_like(pixels)
    blurred = numpy.empty_like(pixels)
    maps = twirl_maps() if name == "twirl" else None

    def once():
        if name == "gaussian":
            gaussian(pixels, 10, dst=out)
        elif name == "unsharp":
            gaussian(pixels, 2, dst=blurred)
            cv2.addWeighted(pixels, 2.0, blurred, -1.0, 0, dst=out)
        elif name == "median":
            cv2.medianBlur(pixels, 11, dst=out)
        else:
            cv2.remap(pixels, maps[0], maps[1], cv2.INTER_LINEAR, dst=out, borderMode=cv2.BORDER_REPLICATE)
        return out

    return once


def median_seconds(name, threads, pixels, runs, clock=time.process_time):
    # 0 would turn OpenCV's threading off, not spread the work over every processor we may use.
    cv2.setNumThreads(1 if threads == "1" else len(os.sched_getaffinity(0)))
    once = work(name, pixels)
    once()
    times = []
    for _ in range(runs):
        start = clock()
        once()
        times.append(clock() - start)
    return statistics.median(times)


def main():
    if len(sys.argv) == 6 and sys.argv[3] == "--dump":
        pixels = numpy.fromfile(sys.argv[5], dtype=numpy.uint8).reshape(SIDE, SIDE, 4)
        cv2.setNumThreads(len(os.sched_getaffinity(0)))
        name = sys.argv[1]
        numpy.save(sys.argv[4], work(name, pixels)() if name == "median" else premultiplied_result(name, pixels))
        return
    if len(sys.argv) not in (5, 6) or sys.argv[1] not in ("gaussian", "unsharp", "median", "twirl"):
        sys.exit(__doc__)
    pixels = numpy.fromfile(sys.argv[4], dtype=numpy.uint8).reshape(SIDE, SIDE, 4)
    clock = time.perf_counter if len(sys.argv) == 6 and sys.argv[5] == "wall" else time.process_time
    print("%.6f" % median_seconds(sys.argv[1], sys.argv[2], pixels, int(sys.argv[3]), clock))


if __name__ == "__main__":
    main()
