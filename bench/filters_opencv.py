#!/usr/bin/python3
"""OpenCV's side of compare_filters.sh, as a program of its own: one of the four filters over
the 5000 x 5000 RGBA 8-bit picture in a raw file, into a preallocated result, on one thread or
on all, timed around the call. Prints the median seconds of the runs: process CPU time (user +
system, worker threads included), or wall time when the last argument is "wall".

    filters_opencv.py gaussian|unsharp|median|twirl 1|all RUNS PICTURE [wall]
    filters_opencv.py gaussian|unsharp|median|twirl 1|all --dump PATH PICTURE

The second form runs the filter once, untimed, and saves its result as a numpy array.

gaussian: GaussianBlur sigma 10; unsharp: GaussianBlur sigma 2 + addWeighted (amount 1);
median: medianBlur 11; twirl: remap, bilinear, through a 180-degree twirl map built before
the timed runs (turning by 180 degrees x (1 - r / R) squared, as ours does, so that both read
the picture in the same order).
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
    r = numpy.sqrt(dx * dx + dy * dy)
    turn = numpy.where(r < SIDE / 2.0, numpy.pi * (1.0 - r / (SIDE / 2.0)) ** 2, 0.0).astype(numpy.float32)
    c, s = numpy.cos(turn), numpy.sin(turn)
    return (cx + dx * c - dy * s).astype(numpy.float32), (cy + dx * s + dy * c).astype(numpy.float32)


def work(name, pixels):
    """The call to time, with its maps and results made beforehand."""
    out = numpy.empty_like(pixels)
    blurred = numpy.empty_like(pixels)
    maps = twirl_maps() if name == "twirl" else None

    def once():
        if name == "gaussian":
            cv2.GaussianBlur(pixels, (0, 0), 10, dst=out)
        elif name == "unsharp":
            cv2.GaussianBlur(pixels, (0, 0), 2, dst=blurred)
            cv2.addWeighted(pixels, 2.0, blurred, -1.0, 0, dst=out)
        elif name == "median":
            cv2.medianBlur(pixels, 11, dst=out)
        else:
            cv2.remap(pixels, maps[0], maps[1], cv2.INTER_LINEAR, dst=out)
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
        out = work(sys.argv[1], pixels)()
        numpy.save(sys.argv[4], out)
        return
    if len(sys.argv) not in (5, 6) or sys.argv[1] not in ("gaussian", "unsharp", "median", "twirl"):
        sys.exit(__doc__)
    pixels = numpy.fromfile(sys.argv[4], dtype=numpy.uint8).reshape(SIDE, SIDE, 4)
    clock = time.perf_counter if len(sys.argv) == 6 and sys.argv[5] == "wall" else time.process_time
    print("%.6f" % median_seconds(sys.argv[1], sys.argv[2], pixels, int(sys.argv[3]), clock))


if __name__ == "__main__":
    main()
