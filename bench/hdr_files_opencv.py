#!/usr/bin/python3
"""The peer of hdr_files.cpp: OpenCV's cv2.imwrite and cv2.imread of the same 4000 x 3000
float picture (read from the scene file hdr_files makes) as a Radiance or OpenEXR file (EXR
needs OPENCV_IO_ENABLE_OPENEXR=1, set here). Prints cpu_seconds=<CPU seconds of the step,
median of the runs>.

    hdr_files_opencv.py write-hdr|read-hdr|write-exr|read-exr <dir> [runs]
"""
import os
import statistics
import sys
import time

os.environ["OPENCV_IO_ENABLE_OPENEXR"] = "1"
import cv2  # noqa: E402


def main():
    step, folder = sys.argv[1], sys.argv[2]
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 3
    extension = step.split("-")[1]
    scene = os.path.join(folder, "scene." + extension)
    flags = cv2.IMREAD_ANYDEPTH | cv2.IMREAD_COLOR
    image = cv2.imread(scene, flags)
    if image is None:
        sys.exit("cannot read " + scene)
    times = []
    for _ in range(runs):
        start = time.process_time()
        if step.startswith("write"):
            ok = cv2.imwrite(os.path.join(folder, "peer." + extension), image)
        else:
            ok = cv2.imread(scene, flags) is not None
        times.append(time.process_time() - start)
        if not ok:
            sys.exit(step + " failed")
    print(f"cpu_seconds={statistics.median(times):.6f}")


if __name__ == "__main__":
    main()
