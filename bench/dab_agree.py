#!/usr/bin/python3
"""How far the layers of brush_dabs.cpp and mypaint_dabs.c lie from the same dabs laid in
double precision, each with its own dab shape and at the places its engine puts them; prints
agree.py's lines (alpha alone: both paint one colour on an empty layer).

    dab_agree.py scattered|stroke DIAMETER OURS.pam LIBMYPAINT.pam

The two shapes differ on purpose: ours is whole to half the radius and fades as 2^(-8 t^2)
beyond, libmypaint's at hardness 0.5 is 1 - (d / r)^2; so the layers are compared with each
other only for the record. Scattered dabs sit on whole pixels' corners (BrushDabPath.h);
along the stroke ours floors each place it steps to and libmypaint keeps fractions.
"""
import math
import sys

import numpy as np

from agree import agree_line, read_picture

WIDTH, HEIGHT = 4000, 3000
CORNERS = [(200, 200), (3800, 200), (3800, 2800), (200, 2800), (200, 2600)]  # StrokeCorner


def scattered(diameter):
    count = 2000 if diameter <= 20 else 100  # ScatteredDabCount
    return [(100 + (i * 97) % 3800, 100 + (i * 61) % 2800) for i in range(count)]


def our_stroke(diameter):
    """VirUVBrush's BeginStroke and StrokeTo: a dab at the start, then one every spacing along
    the path, the distance left over carried to the next segment."""
    spacing = max(25 * diameter / 100.0, 1.0)
    points, last, carried = [CORNERS[0]], CORNERS[0], 0.0
    for point in CORNERS[1:]:
        dx, dy = point[0] - last[0], point[1] - last[1]
        d = math.sqrt(dx * dx + dy * dy)
        total = carried + d
        if spacing > total:
            carried, last = total, point
            continue
        if total == spacing:
            points.append(point)
            carried, last = 0.0, point
            continue
        first = spacing - carried
        x, y = last[0] + dx * first / d, last[1] + dy * first / d
        remaining = d - first
        step_x, step_y = (point[0] - x) * spacing / remaining, (point[1] - y) * spacing / remaining
        while remaining >= 0:
            points.append((math.floor(x), math.floor(y)))
            x, y, remaining = x + step_x, y + step_y, remaining - spacing
        carried, last = remaining + spacing, point
    return points


def libmypaint_stroke(diameter):
    """mypaint_dabs.c's Stroke."""
    spacing = diameter * 0.25
    (x0, y0), carried = CORNERS[0], 0.0
    points = [(x0, y0)]
    for x1, y1 in CORNERS[1:]:
        length = math.hypot(x1 - x0, y1 - y0)
        at = spacing - carried
        while at <= length:
            points.append((x0 + (x1 - x0) * at / length, y0 + (y1 - y0) * at / length))
            at += spacing
        carried = length - (at - spacing)
        x0, y0 = x1, y1
    return points


def our_shape(d, r):
    e = 255 * d / r
    t = (e - 127) / 128
    return np.where(e < 127, 1.0, np.where(e <= 255, np.exp2(-8 * t * t), 0.0))


def libmypaint_shape(d, r):
    return np.clip(1 - (d / r) ** 2, 0, 1)


def exact_alpha(points, diameter, shape):
    """The dabs over each other (one colour: 1 - the product of what each leaves), each centred
    on its place, pixels sampled at their centres."""
    left_over = np.ones((HEIGHT, WIDTH))
    r = diameter / 2
    reach = int(r) + 2
    for x, y in points:
        rows = slice(max(0, int(y) - reach), min(HEIGHT, int(y) + reach + 2))
        columns = slice(max(0, int(x) - reach), min(WIDTH, int(x) + reach + 2))
        ys, xs = np.mgrid[rows, columns]
        left_over[rows, columns] *= 1 - shape(np.hypot(xs + 0.5 - x, ys + 0.5 - y), r)
    return (255 * (1 - left_over))[:, :, None]


def main():
    kind, diameter, ours, theirs = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]
    ours, theirs = read_picture(ours)[:, :, 3:], read_picture(theirs)[:, :, 3:]
    our_points = scattered(diameter) if kind == "scattered" else our_stroke(diameter)
    their_points = scattered(diameter) if kind == "scattered" else libmypaint_stroke(diameter)
    print(agree_line("ours", "the exact dabs", ours, exact_alpha(our_points, diameter, our_shape), float_scale=1,
                     note="alpha, our dab shape"))
    print(agree_line("libmypaint", "the exact dabs", theirs, exact_alpha(their_points, diameter, libmypaint_shape),
                     float_scale=1, note="alpha, its dab shape"))
    print(agree_line("ours", "libmypaint", ours, theirs, note="alpha; the dab shapes differ on purpose"))


if __name__ == "__main__":
    main()
