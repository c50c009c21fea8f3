"""Runs one raster kernel of ours beside the same work in libvips (and OpenCV), on one picture,
in paired rounds, and prints the CPU time (user + system) of each and their ratios.

    side_by_side.py gaussian|gaussian-opaque|resample BUILD_FOLDER [ROUNDS]

Called by compare_gaussian_blur.sh, compare_gaussian_blur_opaque.sh and compare_resample.sh,
which install the tools first. Every side reads the same 5000 x 5000 RGBA 8-bit noise (for
gaussian-opaque with alpha 255 throughout, which our blur takes in fixed point) once into
memory and then times only the kernel, as CPU time of its whole process (worker threads
included) per run:
- ours: the Google Benchmark program (the picture file is named in LUMVEX_BENCH_PICTURE);
- vips: vips_in_memory.c, built here against Debian's libvips, runs the operation that
  `vips gaussblur` / `vips resize` run, from memory into memory, with the cache off, on as
  many threads as this process may use cores (VIPS_CONCURRENCY; by itself vips starts as many
  as the machine has, whatever cores it is pinned to);
- OpenCV (the blur only): cv2.GaussianBlur in this process, into a preallocated result.
Each round runs every side once more, one after the other, and its ratios come from that
round's figures alone, so that a machine whose load drifts compares like with like. After the
rounds each side writes its result once, untimed, and agree.py prints how far they agree.
Ours weighs colour by alpha (blurs and resamples premultiplied colour), vips and OpenCV take
each channel alone: where alpha varies, ours is held against vips on alpha only, against
OpenCV's blur of the premultiplied picture (in floats, divided by the blurred alpha) and
against the exact premultiplied Gaussian (double precision, the first 200 rows), and each
peer's own blur against the exact straight one.
"""

import json
import os
import resource
import statistics
import subprocess
import sys
import tempfile
import time

from agree import agree_line, read_picture

SIDE = 5000

WORK = {
    "gaussian": {
        "title": "Gaussian blur, sigma 10, edges extended (61 taps in all)",
        "bench": "gaussian_blur_bench",
        "filter": "^GaussianBlur/bits:8/sigma:10/(radius:30/)?process_time",
        "vips": "gaussblur",
    },
    "gaussian-opaque": {
        "title": "Gaussian blur of an opaque picture, sigma 10, edges extended (61 taps in all)",
        "bench": "gaussian_blur_bench",
        "filter": "^GaussianBlur/bits:8/sigma:10/(radius:30/)?process_time",
        "vips": "gaussblur",
        "opaque": True,
    },
    "resample": {
        "title": "Lanczos 3 to 50 %",
        "bench": "resample_bench",
        "filter": "^HalfSize/mode:5/",
        # vips widens the filter by the shrink factor as we do (its default gap of 2 leaves
        # the whole 2x reduction to the Lanczos filter).
        "vips": "resize",
    },
}


def ours(build, work, picture):
    env = dict(os.environ, LUMVEX_BENCH_PICTURE=picture)
    result = subprocess.run(
        [os.path.join(build, "bench", work["bench"]), "--benchmark_filter=" + work["filter"],
         "--benchmark_min_time=2", "--benchmark_format=json"],
        check=True, stdout=subprocess.PIPE, env=env, text=True)
    runs = json.loads(result.stdout)["benchmarks"]
    if len(runs) != 1:
        sys.exit("expected one benchmark to match %s, got %d" % (work["filter"], len(runs)))
    scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[runs[0]["time_unit"]]
    return runs[0]["cpu_time"] * scale


def build_vips_side(folder):
    program = os.path.join(folder, "vips_in_memory")
    flags = subprocess.run(["pkg-config", "--cflags", "--libs", "vips"], check=True, stdout=subprocess.PIPE,
                           text=True).stdout.split()
    source = os.path.join(os.path.dirname(os.path.abspath(__file__)), "vips_in_memory.c")
    subprocess.run(["cc", "-O2", "-std=gnu11", source, "-o", program] + flags + ["-lm"], check=True)
    return program


def noise_picture(folder, opaque):
    """The 5000 x 5000 RGBA 8-bit noise every side reads (alpha 255 when opaque): its file and
    its array."""
    import numpy
    picture = os.path.join(folder, "picture.rgba")
    pixels = numpy.random.default_rng(19).integers(0, 256, size=(SIDE, SIDE, 4), dtype=numpy.uint8)
    if opaque:
        pixels[:, :, 3] = 255
    pixels.tofile(picture)
    return picture, pixels


def usable_cores():
    """The cores this process may run on (those it is pinned to), as a string for VIPS_CONCURRENCY."""
    return str(len(os.sched_getaffinity(0)))


def vips(program, work, picture, runs=5):
    result = subprocess.run([program, picture, str(SIDE), str(SIDE), work["vips"], str(runs)], check=True,
                            stdout=subprocess.PIPE, text=True, env=dict(os.environ, VIPS_CONCURRENCY=usable_cores()))
    return seconds_printed(result.stdout)


def seconds_printed(output):
    """The seconds a side printed: its "cpu_seconds=" or "wall_seconds=" line, or a bare number."""
    return float(output.strip().splitlines()[0].split("=")[-1])


def opencv(pixels, runs=3):
    import cv2
    out = pixels.copy()
    times = []
    for _ in range(runs):
        start = time.process_time()
        cv2.GaussianBlur(pixels, (0, 0), 10, dst=out, borderType=cv2.BORDER_REPLICATE)
        times.append(time.process_time() - start)
    return statistics.median(times)


def exact_gaussian_rows(pixels, rows, premultiplied):
    """The first rows of a Gaussian blur, sigma 10, 61 taps, edges extended, in double
    precision: of each channel alone, or of colour weighted by alpha (divided by the blurred
    alpha afterwards)."""
    import numpy
    taps = numpy.exp(-numpy.arange(-30, 31) ** 2 / 200.0)
    taps /= taps.sum()
    band = pixels[:rows + 30].astype(numpy.float64)
    if premultiplied:
        band[:, :, :3] *= band[:, :, 3:] / 255
    band = numpy.pad(band, ((30, 0), (30, 30), (0, 0)), mode="edge")
    down = sum(t * band[i:i + rows] for i, t in enumerate(taps))
    blurred = sum(t * down[:, i:i + SIDE] for i, t in enumerate(taps))
    return unpremultiplied(blurred) if premultiplied else blurred


def unpremultiplied(pixels):
    """Colour weighted by alpha (0..255) divided by it again; 0 where alpha is 0."""
    import numpy
    alpha = pixels[:, :, 3:]
    colour = numpy.divide(pixels[:, :, :3] * 255.0, alpha, out=numpy.zeros_like(pixels[:, :, :3]), where=alpha > 0)
    return numpy.concatenate([colour, alpha], axis=2)


def opencv_premultiplied(pixels):
    """OpenCV's Gaussian blur of the picture's colour weighted by alpha, in single precision,
    divided by the blurred alpha, in bands of rows (the band's blur reaches 30 rows beyond)."""
    import cv2
    import numpy
    out = numpy.empty(pixels.shape, numpy.float32)
    for top in range(0, SIDE, 500):
        first, end = max(0, top - 30), min(SIDE, top + 530)
        band = pixels[first:end].astype(numpy.float32)
        band[:, :, :3] *= band[:, :, 3:] / 255
        # Edges extended: rows beyond the band's that lie inside the picture are there to read.
        blurred = cv2.GaussianBlur(band, (0, 0), 10, borderType=cv2.BORDER_REPLICATE)
        out[top:top + 500] = unpremultiplied(blurred[top - first:top - first + 500])
    return out


def print_agreement(build, work, picture, pixels, vips_side, folder, with_opencv):
    """Each side's result once, untimed, and how far they agree."""
    import cv2
    mine = os.path.join(folder, "ours.pam")
    subprocess.run([os.path.join(build, "bench", work["bench"]), "--dump", mine], check=True,
                   env=dict(os.environ, LUMVEX_BENCH_PICTURE=picture))
    theirs = os.path.join(folder, "vips.rgba")
    subprocess.run([vips_side, picture, str(SIDE), str(SIDE), work["vips"], "1"], check=True, stdout=subprocess.PIPE,
                   env=dict(os.environ, VIPS_CONCURRENCY=usable_cores(), VIPS_IN_MEMORY_RESULT=theirs))
    ours = read_picture(mine)
    side = ours.shape[0]
    vips_result = read_picture("raw:%dx%dx4:%s" % (side, side, theirs))
    opaque = work.get("opaque", False)
    if opaque:
        print(agree_line("ours", "vips", ours, vips_result))
    else:
        # Ours weighs colour by alpha, vips takes each channel alone: only alpha is like for like.
        print(agree_line("ours", "vips", ours[:, :, 3:], vips_result[:, :, 3:],
                         "alpha only: ours weighs colour by alpha, vips takes each channel alone"))
    if with_opencv:
        blurred = cv2.GaussianBlur(pixels, (0, 0), 10, borderType=cv2.BORDER_REPLICATE)
        if opaque:
            print(agree_line("ours", "OpenCV", ours, blurred))
        else:
            print(agree_line("ours", "OpenCV", ours, opencv_premultiplied(pixels),
                             "OpenCV blurring colour weighted by alpha in floats, as ours does", float_scale=1))
        mine_exact = exact_gaussian_rows(pixels, 200, not opaque)
        print(agree_line("ours", "the exact Gaussian (first 200 rows)", ours[:200], mine_exact, float_scale=1))
        straight = mine_exact if opaque else exact_gaussian_rows(pixels, 200, False)
        for name, result in (("vips", vips_result), ("OpenCV", blurred)):
            print(agree_line(name, "the exact Gaussian (first 200 rows)", result[:200], straight, float_scale=1))


def main():
    if len(sys.argv) < 3 or sys.argv[1] not in WORK:
        sys.exit(__doc__)
    work, build = WORK[sys.argv[1]], sys.argv[2]
    rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 5

    root = "/dev/shm" if os.path.isdir("/dev/shm") else None
    with tempfile.TemporaryDirectory(dir=root) as folder:
        picture, pixels = noise_picture(folder, work.get("opaque", False))
        vips_side = build_vips_side(folder)
        with_opencv = sys.argv[1].startswith("gaussian")

        print("%s, 5000 x 5000 RGBA 8-bit, CPU seconds (user + system) per run" % work["title"])
        print("load average at the start: %.1f %.1f %.1f" % os.getloadavg())
        header = "round      ours      vips  ours/vips"
        if with_opencv:
            header += "    OpenCV  ours/OpenCV"
        print(header)
        vips_ratios, opencv_ratios = [], []
        for n in range(1, rounds + 1):
            mine = ours(build, work, picture)
            theirs = vips(vips_side, work, picture)
            vips_ratios.append(mine / theirs)
            line = "%5d  %8.3f  %8.3f  %9.2f" % (n, mine, theirs, vips_ratios[-1])
            if with_opencv:
                cv = opencv(pixels)
                opencv_ratios.append(mine / cv)
                line += "  %8.3f  %11.2f" % (cv, opencv_ratios[-1])
            print(line, flush=True)
        print("load average at the end: %.1f %.1f %.1f" % os.getloadavg())
        print_agreement(build, work, picture, pixels, vips_side, folder, with_opencv)
        summary = "median ratio: ours/vips %.2f" % statistics.median(vips_ratios)
        if with_opencv:
            summary += ", ours/OpenCV %.2f" % statistics.median(opencv_ratios)
        print(summary)


if __name__ == "__main__":
    main()
