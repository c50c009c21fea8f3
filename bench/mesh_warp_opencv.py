#!/usr/bin/python3
"""OpenCV's remap on the picture of mesh_warp.cpp (4000 x 3000 RGBA, opaque: warp_render's) and
the source positions that `mesh_warp --map` wrote, read with numpy before the clock starts.

    mesh_warp_opencv.py bilinear|bicubic 1|all MAP_FILE [--dump PATH]

Prints cpu_seconds=<median of the runs>: the CPU time of one remap on one thread, its elapsed
time on all threads (as mesh_warp.cpp does). Edges clamp to the nearest pixel, as the mesh warp
bench's resampler does. --dump saves the last result (R G B A) as a numpy
array.
"""
import statistics
import sys
import time

import cv2
import numpy as np

from warp_render_opencv import make_picture

WIDTH, HEIGHT = 4000, 3000
RUNS = 5


def main():
    kind, threads, path = sys.argv[1], sys.argv[2], sys.argv[3]
    one = threads == "1"
    cv2.setNumThreads(1 if one else cv2.getNumberOfCPUs())
    interpolation = cv2.INTER_CUBIC if kind == "bicubic" else cv2.INTER_LINEAR
    picture = make_picture()
    positions = np.fromfile(path, dtype=np.float32).reshape(2, HEIGHT, WIDTH)
    map_x, map_y = positions[0], positions[1]
    clock = time.process_time if one else time.perf_counter
    times = []
    for _ in range(RUNS):
        start = clock()
        warped = cv2.remap(picture, map_x, map_y, interpolation, borderMode=cv2.BORDER_REPLICATE)
        times.append(clock() - start)
    print(f"checksum={int(warped[HEIGHT // 3, WIDTH // 2, 0])}")
    print(f"cpu_seconds={statistics.median(times):.6f}")
    if len(sys.argv) == 6 and sys.argv[4] == "--dump":
        np.save(sys.argv[5], cv2.cvtColor(warped, cv2.COLOR_BGRA2RGBA))


if __name__ == "__main__":
    sys.exit(main())
