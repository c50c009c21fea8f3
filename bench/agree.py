#!/usr/bin/python3
"""How far two results of the same work agree: prints one line that table.py puts in the
"outputs agree" column of the row above it,

    outputs: WHAT against PEER: mean difference M, largest difference L (8-bit levels)

    agree.py [--margin N] [--channels N] [--float-scale S] [--note TEXT] WHAT PEER OURS THEIRS

OURS and THEIRS are pictures of the same size and channel order: a PAM or PFM file (what
BenchDump.h writes), a numpy .npy array, "raw:WIDTHxHEIGHTxCHANNELS[:u8|u16|f32]:PATH", or any
file OpenCV reads (PNG, JPEG, TIFF, Radiance, OpenEXR...; taken as R G B (A)). Differences are
in 8-bit levels: 16-bit samples are divided by 257, float samples multiplied by --float-scale
(default 255, for pictures whose white is 1). --margin leaves out a border of N pixels (where
two sides extend edges differently), --channels compares the first N channels only (one side
without alpha). A script that computes a reference itself imports agree_line().

    agree.py --raw PICTURE OUT

writes a picture's samples as raw rows, for a peer that reads those (vips_in_memory.c).
"""
import argparse
import sys

import numpy as np


def read_pam(data):
    header, _, rest = data.partition(b"ENDHDR\n")
    fields = dict(line.split(None, 1) for line in header.decode().splitlines()[1:] if " " in line)
    width, height, depth, maxval = (int(fields[k]) for k in ("WIDTH", "HEIGHT", "DEPTH", "MAXVAL"))
    dtype = np.uint8 if maxval < 256 else np.dtype(">u2")
    return np.frombuffer(rest, dtype=dtype, count=width * height * depth).reshape(height, width, depth)


def read_pfm(data):
    parts = data.split(b"\n", 3)
    kind, (width, height), scale = parts[0], map(int, parts[1].split()), float(parts[2])
    depth = 3 if kind == b"PF" else 1
    dtype = np.dtype("<f4" if scale < 0 else ">f4")
    pixels = np.frombuffer(parts[3], dtype=dtype, count=width * height * depth).reshape(height, width, depth)
    return pixels[::-1]


def read_picture(name):
    """The picture as a height x width x channels array."""
    if name.startswith("raw:"):
        kinds = {"u8": np.uint8, "u16": np.uint16, "f32": np.float32}
        _, size, path = name.split(":", 2)
        kind, _, rest = path.partition(":")
        dtype, path = (kinds[kind], rest) if kind in kinds and rest else (np.uint8, path)
        width, height, channels = (int(v) for v in size.split("x"))
        return np.fromfile(path, dtype=dtype, count=width * height * channels).reshape(height, width, channels)
    if name.endswith(".npy"):
        pixels = np.load(name)
    else:
        with open(name, "rb") as f:
            start = f.read(2)
        if start == b"P7":
            pixels = read_pam(open(name, "rb").read())
        elif start in (b"PF", b"Pf"):
            pixels = read_pfm(open(name, "rb").read())
        else:
            import cv2
            pixels = cv2.imread(name, cv2.IMREAD_UNCHANGED | cv2.IMREAD_ANYDEPTH)
            if pixels is None:
                sys.exit("cannot read %s" % name)
            if pixels.ndim == 3:
                order = {3: cv2.COLOR_BGR2RGB, 4: cv2.COLOR_BGRA2RGBA}[pixels.shape[2]]
                pixels = cv2.cvtColor(pixels, order)
    return pixels if pixels.ndim == 3 else pixels[:, :, None]


def levels(pixels, float_scale):
    """The samples in 8-bit levels, as doubles."""
    if pixels.dtype == np.uint8 or pixels.dtype == np.bool_:
        return pixels.astype(np.float64) * (255.0 if pixels.dtype == np.bool_ else 1.0)
    if np.issubdtype(pixels.dtype, np.integer):
        return pixels.astype(np.float64) / 257.0
    return pixels.astype(np.float64) * float_scale


def agree_line(what, peer, ours, theirs, note="", float_scale=255.0, unit="8-bit levels", relative=False):
    """The line for two pictures of the same shape (any sample type levels() takes), worked
    through a band of rows at a time so that large pictures need little memory. relative: each
    difference divided by the peer's value (for radiance, whose values span decades)."""
    if ours.shape != theirs.shape:
        return "outputs: %s against %s: sizes differ (%s and %s)" % (what, peer, "x".join(map(str, ours.shape)),
                                                                      "x".join(map(str, theirs.shape)))
    total, largest = 0.0, 0.0
    for top in range(0, ours.shape[0], 256):
        band = levels(theirs[top:top + 256], float_scale)
        difference = np.abs(levels(ours[top:top + 256], float_scale) - band)
        if relative:
            difference /= np.maximum(np.abs(band), 1e-30)
        total += difference.sum()
        largest = max(largest, difference.max())
    form = "mean difference %.3g, largest difference %.3g (relative)" if relative else \
        "mean difference %.3f, largest difference %.3g (" + unit + ")"
    return "outputs: %s against %s: %s%s" % (what, peer, form % (total / ours.size, largest), "; " + note if note else "")


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "--raw":
        read_picture(sys.argv[2]).tofile(sys.argv[3])
        return
    parser = argparse.ArgumentParser(usage=__doc__)
    parser.add_argument("--margin", type=int, default=0)
    parser.add_argument("--channels", type=int, default=0)
    parser.add_argument("--float-scale", type=float, default=255.0)
    parser.add_argument("--note", default="")
    parser.add_argument("what")
    parser.add_argument("peer")
    parser.add_argument("ours")
    parser.add_argument("theirs")
    options = parser.parse_args()
    pictures = []
    for name in (options.ours, options.theirs):
        pixels = read_picture(name)
        if options.channels:
            pixels = pixels[:, :, :options.channels]
        if options.margin:
            m = options.margin
            pixels = pixels[m:-m, m:-m]
        pictures.append(pixels)
    note = options.note
    if options.margin:
        note = ("%s; " % note if note else "") + "a border of %d pixels left out" % options.margin
    print(agree_line(options.what, options.peer, pictures[0], pictures[1], note, options.float_scale), flush=True)


if __name__ == "__main__":
    main()
