"""Runs four of our filters beside libvips and OpenCV on one 5000 x 5000 RGBA 8-bit picture,
on one thread and on all, and prints the median wall time of each and the ratios.

    compare_filters.py BUILD_FOLDER [RUNS]

Called by compare_filters.sh, which installs the tools first. Every side reads the same
picture once into memory and times only the filter:
- ours: build/bench/filters_compare, one direct Apply (threads limited through TBB);
- vips: vips_in_memory.c, built against Debian's libvips as side_by_side.py builds it, timing
  wall time (threads: VIPS_CONCURRENCY);
- OpenCV: in this process through python3-opencv, into a preallocated result
  (threads: cv2.setNumThreads), timed around the call.
"""

import os
import statistics
import subprocess
import sys
import tempfile
import time

from side_by_side import SIDE, build_vips_side, noise_picture

# name, our filter, vips operation, what OpenCV runs
WORK = [
    ("Gaussian blur, sigma 10", "gaussian", "gaussblur", "GaussianBlur"),
    ("unsharp mask, sigma 2, amount 1", "unsharp", "sharpen", "GaussianBlur + addWeighted"),
    ("median, 11 x 11", "median", "rank", "medianBlur 11"),
    ("twirl, 180 degrees", "twirl", "mapim", "remap"),
]


def ours(build, name, threads, picture, runs):
    env = dict(os.environ, LUMVEX_BENCH_PICTURE=picture)
    result = subprocess.run([os.path.join(build, "bench", "filters_compare"), name, threads, str(runs)],
                            check=True, stdout=subprocess.PIPE, env=env, text=True)
    return float(result.stdout)


def vips(program, operation, threads, picture, runs):
    env = dict(os.environ, VIPS_CONCURRENCY="1" if threads == "1" else str(os.cpu_count()))
    result = subprocess.run([program, picture, str(SIDE), str(SIDE), operation, str(runs), "wall"], check=True,
                            stdout=subprocess.PIPE, env=env, text=True)
    return float(result.stdout)


def twirl_maps(numpy):
    y, x = numpy.mgrid[0:SIDE, 0:SIDE].astype(numpy.float32)
    cx = cy = SIDE / 2.0
    dx, dy = x - cx, y - cy
    r = numpy.sqrt(dx * dx + dy * dy)
    turn = numpy.where(r < SIDE / 2.0, numpy.pi * (1.0 - r / (SIDE / 2.0)), 0.0).astype(numpy.float32)
    c, s = numpy.cos(turn), numpy.sin(turn)
    return (cx + dx * c - dy * s).astype(numpy.float32), (cy + dx * s + dy * c).astype(numpy.float32)


def opencv(cv2, numpy, name, threads, pixels, maps, runs):
    cv2.setNumThreads(1 if threads == "1" else 0)
    out = numpy.empty_like(pixels)
    blurred = numpy.empty_like(pixels)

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

    once()
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        once()
        times.append(time.perf_counter() - start)
    return statistics.median(times)


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    build = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    import cv2
    import numpy

    root = "/dev/shm" if os.path.isdir("/dev/shm") else None
    with tempfile.TemporaryDirectory(dir=root) as folder:
        picture, pixels = noise_picture(folder)
        vips_side = build_vips_side(folder)
        maps = twirl_maps(numpy)
        print("5000 x 5000 RGBA 8-bit, median wall seconds of %d runs; goal: ours/peer <= 1.00" % runs)
        print("load average at the start: %.1f %.1f %.1f" % os.getloadavg())
        print("%-34s %7s %8s %8s %8s %10s %12s" % ("filter", "threads", "ours", "vips", "OpenCV", "ours/vips",
                                                  "ours/OpenCV"))
        for title, name, operation, _ in WORK:
            for threads in ("1", "all"):
                mine = ours(build, name, threads, picture, runs)
                theirs = vips(vips_side, operation, threads, picture, runs)
                cv = opencv(cv2, numpy, name, threads, pixels, maps, runs)
                print("%-34s %7s %8.3f %8.3f %8.3f %10.2f %12.2f" % (title, threads, mine, theirs, cv,
                                                                    mine / theirs, mine / cv), flush=True)
        print("load average at the end: %.1f %.1f %.1f" % os.getloadavg())
        print("vips sharpen works on the L of LAB: that ratio is indicative only")


if __name__ == "__main__":
    main()
