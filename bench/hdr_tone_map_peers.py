#!/usr/bin/python3
"""The peers of hdr_tone_map.cpp on the Radiance file it writes: pfstmo's local photographic
operator (pfstmo_reinhard02 --scales: dodging and burning over eight surrounds, key 0.18, the
same operator as ours) beside our dodge and burn, its CPU time as a child process less that of
a pass-through (pfstag) of the same pfs stream, so that reading and writing the stream do not
count; cv2.bilateralFilter at radius 100 on the same log-luminance map as ours (values 0..1,
sigma of values 0.1) beside our bilateral filter, both on the picture's top 500 rows (the whole
picture takes OpenCV about nine minutes a round); or luminance-hdr-cli's bilateral-based
"durand" operator beside our frameworks mapper, which no peer has (its CPU time as a child
process). Prints cpu_seconds=<CPU seconds of the step, median of the runs>.

    hdr_tone_map_peers.py reinhard02|bilateral|durand <file.hdr> [runs]
    hdr_tone_map_peers.py bilateral <file.hdr> --dump PATH

The second form filters the band once, untimed, and saves the result as a numpy array: its first
400 rows are what the whole picture's would be.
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

BAND_ROWS = 500  # hdr_tone_map.cpp's kBandRows


def child_seconds():
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    return usage.ru_utime + usage.ru_stime


def child_run_seconds(command, stdin_path=None):
    """CPU seconds of one run of a child process, its output thrown away."""
    start = child_seconds()
    with open(stdin_path or os.devnull, "rb") as stdin:
        subprocess.run(command, check=True, stdin=stdin, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return child_seconds() - start


def main():
    step, path = sys.argv[1], sys.argv[2]
    dump = sys.argv[4] if len(sys.argv) == 5 and sys.argv[3] == "--dump" else None
    runs = 1 if dump else int(sys.argv[3]) if len(sys.argv) > 3 else 3
    times = []
    with tempfile.TemporaryDirectory() as folder:
        if step == "durand":
            for _ in range(runs):
                times.append(child_run_seconds(["luminance-hdr-cli", "-l", path, "--tmo", "durand", "-o",
                                                os.path.join(folder, "out.png")]))
        elif step == "reinhard02":
            stream = os.path.join(folder, "scene.pfs")
            with open(stream, "wb") as out:
                subprocess.run(["pfsinrgbe", path], check=True, stdout=out)
            for _ in range(runs):
                times.append(child_run_seconds(["pfstmo_reinhard02", "--scales"], stream) -
                             child_run_seconds(["pfstag"], stream))
        else:
            b, g, r = cv2.split(cv2.imread(path, cv2.IMREAD_ANYDEPTH | cv2.IMREAD_COLOR))
            luminance = (np.log10(0.0722 * b + 0.7152 * g + 0.2126 * r + 1e-4) / 4 + 0.75).astype(np.float32)
            band = np.ascontiguousarray(luminance[:BAND_ROWS])
            if dump:
                np.save(dump, cv2.bilateralFilter(band, 201, 0.1, 100)[:400])
                return
            for _ in range(runs):
                start = time.process_time()
                cv2.bilateralFilter(band, 201, 0.1, 100)
                times.append(time.process_time() - start)
    print(f"cpu_seconds={statistics.median(times):.6f}")


if __name__ == "__main__":
    main()
