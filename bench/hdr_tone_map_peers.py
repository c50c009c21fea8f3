#!/usr/bin/python3
"""The peers of hdr_tone_map.cpp on the Radiance file it writes: OpenCV's Reinhard tone mapper
(cv2.createTonemapReinhard) beside our dodge and burn, cv2.bilateralFilter at radius 100 on the
same log-luminance map as ours (values 0..1, sigma of values 0.1) beside our bilateral filter, or
luminance-hdr-cli's bilateral-based "durand" operator beside our frameworks mapper (its CPU time
as a child process). Prints cpu_seconds=<CPU seconds of the step, median of the runs>.

    hdr_tone_map_peers.py reinhard|bilateral|durand <file.hdr> [runs]
    hdr_tone_map_peers.py bilateral <file.hdr> --dump PATH

The second form filters the top 500 rows once, untimed (the whole picture takes minutes), and
saves the result as a numpy array: its first 400 rows are what the whole picture's would be.
"""
import os
import resource
import statistics
import subprocess
import sys
import tempfile
import time

import cv2
import numpy as np


def child_seconds():
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    return usage.ru_utime + usage.ru_stime


def main():
    step, path = sys.argv[1], sys.argv[2]
    dump = sys.argv[4] if len(sys.argv) == 5 and sys.argv[3] == "--dump" else None
    runs = 1 if dump else int(sys.argv[3]) if len(sys.argv) > 3 else 3
    image = cv2.imread(path, cv2.IMREAD_ANYDEPTH | cv2.IMREAD_COLOR)
    luminance = None
    if step == "bilateral":
        b, g, r = cv2.split(image)
        luminance = (np.log10(0.0722 * b + 0.7152 * g + 0.2126 * r + 1e-4) / 4 + 0.75).astype(np.float32)
    times = []
    with tempfile.TemporaryDirectory() as folder:
        for _ in range(runs):
            if step == "durand":
                start = child_seconds()
                subprocess.run(["luminance-hdr-cli", "-l", path, "--tmo", "durand", "-o",
                                os.path.join(folder, "out.png")], check=True, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
                times.append(child_seconds() - start)
                continue
            start = time.process_time()
            if step == "reinhard":
                cv2.createTonemapReinhard().process(image)
            else:
                if dump:
                    np.save(dump, cv2.bilateralFilter(luminance[:500], 201, 0.1, 100)[:400])
                    return
                cv2.bilateralFilter(luminance, 201, 0.1, 100)
            times.append(time.process_time() - start)
    print(f"cpu_seconds={statistics.median(times):.6f}")


if __name__ == "__main__":
    main()
