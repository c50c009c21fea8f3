#!/usr/bin/python3
"""compare_motion_blur.sh's pairing: our motion blur (distance 20, angle 0) beside OpenCV's
filter2D with the same 21-tap horizontal line kernel, edges replicated, on the same 1600 x 1200
RGBA 8-bit preview, in paired rounds. Each round runs our program (request_panels_compare
motion-blur, which writes the preview and its result and prints the medians of RUNS Apply
calls) and then filter2D RUNS times into a preallocated result, timed around the call. Prints
the CPU and wall seconds of each side (medians over the rounds), the ratio ours/OpenCV round
by round, and how far the two results agree.

    motion_blur_opencv.py PROGRAM ROUNDS RUNS
"""
import os
import resource
import statistics
import subprocess
import sys
import tempfile
import time

import cv2
import numpy

LENGTH = 20


def cpu_seconds():
    usage = resource.getrusage(resource.RUSAGE_SELF)
    return usage.ru_utime + usage.ru_stime


def ours(program, preview, result, runs):
    output = subprocess.run([program, "motion-blur", preview, result, str(runs)], check=True, capture_output=True,
                            text=True).stdout
    figures = dict(line.split("=") for line in output.split() if "=" in line)
    return float(figures["cpu_seconds"]), float(figures["wall_seconds"])


def opencv(picture, result, runs):
    kernel = numpy.full((1, LENGTH + 1), 1.0 / (LENGTH + 1), dtype=numpy.float32)
    cpu, wall = [], []
    for _ in range(runs + 1):
        start_cpu, start = cpu_seconds(), time.perf_counter()
        cv2.filter2D(picture, -1, kernel, dst=result, borderType=cv2.BORDER_REPLICATE)
        wall.append(time.perf_counter() - start)
        cpu.append(cpu_seconds() - start_cpu)
    return statistics.median(cpu[1:]), statistics.median(wall[1:])


def side(name, values):
    print(f"{name:<28} CPU s  median {statistics.median(values):.4f}  min {min(values):.4f}  max {max(values):.4f}")


def main():
    program, rounds, runs = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    with tempfile.TemporaryDirectory() as folder:
        preview, mine = os.path.join(folder, "preview.rgba"), os.path.join(folder, "ours.rgba")
        ours_cpu, ours_wall, cv_cpu, cv_wall = [], [], [], []
        theirs = None
        for _ in range(rounds):
            cpu, wall = ours(program, preview, mine, runs)
            ours_cpu.append(cpu)
            ours_wall.append(wall)
            if theirs is None:
                picture = numpy.fromfile(preview, dtype=numpy.uint8).reshape(1200, 1600, 4)
                theirs = numpy.empty_like(picture)
            cpu, wall = opencv(picture, theirs, runs)
            cv_cpu.append(cpu)
            cv_wall.append(wall)
        result = numpy.fromfile(mine, dtype=numpy.uint8).reshape(1200, 1600, 4)
    cpu_ratios = [a / b for a, b in zip(ours_cpu, cv_cpu)]
    wall_ratios = [a / b for a, b in zip(ours_wall, cv_wall)]
    print(f"== Motion blur, distance 20 at angle 0, 1600 x 1200: effect's Apply / OpenCV filter2D (goal <= 1.50), "
          f"{rounds} rounds of {runs} ==")
    side("effect's Apply", ours_cpu)
    side("OpenCV filter2D", cv_cpu)
    print(f"ratio A/B  median {statistics.median(cpu_ratios):.2f}  min {min(cpu_ratios):.2f}  max {max(cpu_ratios):.2f}")
    print(f"wall s: effect's Apply {statistics.median(ours_wall):.4f}, OpenCV filter2D {statistics.median(cv_wall):.4f}, "
          f"A/B round by round median {statistics.median(wall_ratios):.2f} "
          f"({min(wall_ratios):.2f}-{max(wall_ratios):.2f})")
    difference = numpy.abs(result.astype(numpy.int16) - theirs.astype(numpy.int16))
    print(f"outputs: mean difference {difference.mean():.4f}, largest difference {difference.max()} (levels of 255)")


main()
