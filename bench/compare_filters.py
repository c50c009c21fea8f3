"""Runs four of our filters beside libvips and OpenCV on one 5000 x 5000 RGBA 8-bit picture,
on one thread and on all, and prints the median seconds of each and the ratios.

    compare_filters.py BUILD_FOLDER [RUNS] [wall]

Called by compare_filters.sh, which installs the tools first. Every side is a program of its
own that reads the same picture once into memory and times only the filter, RUNS times after
one run that is not counted, and prints the median: process CPU time (user + system, worker
threads included), or wall time with "wall" (meaningful only on an idle machine):
- ours: build/bench/filters_compare, one direct Apply (threads limited through TBB);
- vips: vips_in_memory.c, built against Debian's libvips as side_by_side.py builds it
  (threads: VIPS_CONCURRENCY, 1 or the cores this process is pinned to);
- OpenCV: filters_opencv.py through python3-opencv, into a preallocated result
  (threads: cv2.setNumThreads).
The three run one after the other for each row, so that a machine whose load drifts compares
like with like. After each row, how far ours lies from each peer's result (agree.py; each side
run once more, untimed, on all threads), a border of 32 pixels left out, where the three
extend edges differently; a peer that does other work gets a line saying so.

Ours blurs and samples colour premultiplied by alpha; vips' gaussblur and mapim and OpenCV's
calls work on straight colour, which on this translucent picture is other (and less) work.
The timed runs are the peers' plain calls; their untimed results for the outputs lines are
made premultiplied the same way (VIPS_IN_MEMORY_PREMULTIPLIED, filters_opencv.py --dump), and
the lines weigh colour by its pixel's alpha, as it shows: the colour of a nearly clear pixel is
the ratio of two small sums, which a hair of rounding moves far and nothing shows.
"""

import os
import subprocess
import sys
import tempfile

from agree import agree_line, read_picture
from side_by_side import SIDE, build_vips_side, noise_picture, seconds_printed, usable_cores

# name, our filter, vips operation, what OpenCV runs
WORK = [
    ("Gaussian blur, sigma 10", "gaussian", "gaussblur", "GaussianBlur"),
    ("unsharp mask, sigma 2, amount 1", "unsharp", "sharpen", "GaussianBlur + addWeighted"),
    ("median, 11 x 11", "median", "rank", "medianBlur 11"),
    ("twirl, 180 degrees", "twirl", "mapim", "remap"),
]


# Where a peer does other work than ours, the agreement line says so instead of a figure.
DIFFERENT_WORK = {
    ("unsharp", "vips"): "vips sharpens the L of LAB with its own curve",
}
# Ours sharpens colour and keeps alpha; OpenCV's timed call sharpens alpha too.
COLOUR_ONLY = {"unsharp"}
# The filters whose peer results are made premultiplied for the outputs lines.
PREMULTIPLIED = {"gaussian", "unsharp", "twirl"}
MARGIN = 32


def weighed(pixels):
    """Colour times its alpha (0 to 1), in levels as floats, alpha as it is."""
    levels = pixels.astype("float32")
    levels[:, :, :3] *= levels[:, :, 3:] / 255.0
    return levels


def agreement_lines(build, here, folder, picture, vips_side, name, operation):
    """Each side's result once, untimed, and a line per peer."""
    mine = os.path.join(folder, "ours.pam")
    subprocess.run([os.path.join(build, "bench", "filters_compare"), name, "all", "1", "--dump", mine], check=True,
                   env=dict(os.environ, LUMVEX_BENCH_PICTURE=picture))
    vips_result = os.path.join(folder, "vips.rgba")
    if (name, "vips") not in DIFFERENT_WORK:
        env = dict(os.environ, VIPS_CONCURRENCY=usable_cores(), VIPS_IN_MEMORY_RESULT=vips_result)
        if name in PREMULTIPLIED:
            env["VIPS_IN_MEMORY_PREMULTIPLIED"] = "1"
        subprocess.run([vips_side, picture, str(SIDE), str(SIDE), operation, "1"], check=True, stdout=subprocess.PIPE,
                       env=env)
    opencv_result = os.path.join(folder, "opencv.npy")
    if (name, "opencv") not in DIFFERENT_WORK:
        subprocess.run(["/usr/bin/python3", os.path.join(here, "filters_opencv.py"), name, "all", "--dump",
                        opencv_result, picture], check=True)
    channels = 3 if name in COLOUR_ONLY else 4
    note = "colour weighed by alpha, a border of %d pixels%s left out" % (MARGIN, " and alpha" if channels == 3 else "")
    ours = weighed(read_picture(mine)[MARGIN:-MARGIN, MARGIN:-MARGIN])[:, :, :channels]
    lines = []
    for peer, result in (("vips", "raw:%dx%dx4:%s" % (SIDE, SIDE, vips_result)), ("OpenCV", opencv_result)):
        if (name, peer.lower()) in DIFFERENT_WORK:
            lines.append("outputs: ours against %s: different work: %s" % (peer, DIFFERENT_WORK[name, peer.lower()]))
            continue
        theirs = weighed(read_picture(result)[MARGIN:-MARGIN, MARGIN:-MARGIN])[:, :, :channels]
        lines.append(agree_line("ours", peer, ours, theirs, note, float_scale=1.0))
    return lines


def seconds(command, env=None):
    result = subprocess.run(command, check=True, stdout=subprocess.PIPE, env=env, text=True)
    return seconds_printed(result.stdout)


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    build = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    clock = ["wall"] if len(sys.argv) > 3 and sys.argv[3] == "wall" else []
    here = os.path.dirname(os.path.abspath(__file__))

    root = "/dev/shm" if os.path.isdir("/dev/shm") else None
    with tempfile.TemporaryDirectory(dir=root) as folder:
        picture, _ = noise_picture(folder, opaque=False)
        vips_side = build_vips_side(folder)
        print("5000 x 5000 RGBA 8-bit, median %s seconds of %d runs; goal: ours/peer <= 1.00" %
              ("wall" if clock else "CPU (user + system)", runs))
        print("load average at the start: %.1f %.1f %.1f" % os.getloadavg())
        print("%-34s %7s %8s %8s %8s %10s %12s" % ("filter", "threads", "ours", "vips", "OpenCV", "ours/vips",
                                                  "ours/OpenCV"))
        for title, name, operation, _ in WORK:
            agreement = agreement_lines(build, here, folder, picture, vips_side, name, operation)
            for threads in ("1", "all"):
                every = "1" if threads == "1" else usable_cores()
                mine = seconds([os.path.join(build, "bench", "filters_compare"), name, threads, str(runs)] + clock,
                               dict(os.environ, LUMVEX_BENCH_PICTURE=picture))
                theirs = seconds([vips_side, picture, str(SIDE), str(SIDE), operation, str(runs)] + clock,
                                 dict(os.environ, VIPS_CONCURRENCY=every))
                cv = seconds(["/usr/bin/python3", os.path.join(here, "filters_opencv.py"), name, threads, str(runs),
                              picture] + clock)
                print("%-34s %7s %8.3f %8.3f %8.3f %10.2f %12.2f" % (title, threads, mine, theirs, cv,
                                                                    mine / theirs, mine / cv))
                print("\n".join(agreement), flush=True)
        print("load average at the end: %.1f %.1f %.1f" % os.getloadavg())
        print("vips sharpen works on the L of LAB: that ratio is indicative only")


if __name__ == "__main__":
    main()
