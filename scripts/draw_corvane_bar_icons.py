#!/usr/bin/env python3
"""Draws the pictures of the photo workspace's tools-and-views bar (18 x 18 PNG files) into
src/resources/corvane, named by their resource ids: pan, red eye, spot repair, crop, undo,
redo, the single view, the two splits and two tiles, zoom out and in, the zoom rectangle,
mask and histogram. Shapes are sampled 4 x 4 times a pixel for smooth edges.

Run once after changing a drawing; the PNG files are committed. Pure Python: no image library.
"""
import math
import sys
from pathlib import Path

from rgba_png import save_rgba_png

SIZE = 18
SAMPLES = 4
INK = (40, 40, 40)
PAPER = (250, 250, 250)
RED = (210, 30, 30)
BLUE = (50, 110, 200)


# Shapes: functions of a point (x, y) in pixel units answering whether it is inside.
def segment(ax, ay, bx, by, width):
    def inside(x, y):
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
        return math.hypot(x - ax - t * dx, y - ay - t * dy) <= width / 2
    return inside


def box(left, top, right, bottom):
    return lambda x, y: left <= x <= right and top <= y <= bottom


def frame(left, top, right, bottom, width=1.2):
    outer, inner = box(left, top, right, bottom), box(left + width, top + width, right - width, bottom - width)
    return lambda x, y: outer(x, y) and not inner(x, y)


def disc(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) <= r


def ring(cx, cy, r, width=1.4, start=0.0, end=360.0):
    def inside(x, y):
        if abs(math.hypot(x - cx, y - cy) - r) > width / 2:
            return False
        a = math.degrees(math.atan2(cy - y, x - cx)) % 360
        return start <= a <= end if start <= end else a >= start or a <= end
    return inside


def ellipse(cx, cy, rx, ry, width=1.3):
    def inside(x, y):
        d = math.hypot((x - cx) / rx, (y - cy) / ry)
        return abs(d - 1) * min(rx, ry) <= width / 2
    return inside


def arrow_head(tx, ty, angle, length=4.0, width=1.4):
    a = math.radians(angle)
    left = segment(tx, ty, tx - length * math.cos(a - 0.6), ty + length * math.sin(a - 0.6), width)
    right = segment(tx, ty, tx - length * math.cos(a + 0.6), ty + length * math.sin(a + 0.6), width)
    return lambda x, y: left(x, y) or right(x, y)


def draw(layers):
    """layers: (shape, colour) painted in order."""
    pixels = []
    for py in range(SIZE):
        row = []
        for px in range(SIZE):
            rgb, alpha = [0.0, 0.0, 0.0], 0.0
            for shape, colour in layers:
                hits = sum(shape(px + (sx + 0.5) / SAMPLES, py + (sy + 0.5) / SAMPLES)
                           for sx in range(SAMPLES) for sy in range(SAMPLES))
                cover = hits / (SAMPLES * SAMPLES)
                if cover:
                    rgb = [rgb[i] * (1 - cover) + colour[i] * cover for i in range(3)]
                    alpha = alpha * (1 - cover) + cover
            row.append(tuple(int(round(v)) for v in rgb) + (int(round(alpha * 255)),) if alpha else (0, 0, 0, 0))
        pixels.append(row)
    return pixels


def magnifier(sign):
    layers = [(disc(7, 7, 5), PAPER), (ring(7, 7, 5, 1.6), INK), (segment(10.8, 10.8, 16, 16, 2.6), INK)]
    if sign:
        layers.append((segment(4.5, 7, 9.5, 7, 1.4), INK))
        if sign == '+':
            layers.append((segment(7, 4.5, 7, 9.5, 1.4), INK))
    return layers


def split(vertical_line):
    half = box(2, 3, 9, 15) if vertical_line else box(2, 3, 16, 9)
    line = segment(9, 3, 9, 15, 1.4) if vertical_line else segment(2, 9, 16, 9, 1.4)
    return [(box(2, 3, 16, 15), PAPER), (half, BLUE), (frame(2, 3, 16, 15), INK), (line, INK)]


def tiles(side_by_side):
    if side_by_side:
        a, b = (1, 4, 8.5, 14), (9.5, 4, 17, 14)
    else:
        a, b = (3, 1, 15, 8.5), (3, 9.5, 15, 17)
    return [(box(*a), BLUE), (frame(*a), INK), (box(*b), PAPER), (frame(*b), INK)]


def curved_arrow(redo):
    # Three quarters of a circle ending in a head; redo is undo mirrored.
    mirror = (lambda x: SIZE - x) if redo else (lambda x: x)
    arc = ring(9, 10, 5.5, 1.6, 0, 200)
    head = arrow_head(3.6, 11.5, -70, 4.0, 1.6)
    shape = lambda x, y: arc(mirror(x), y) or head(mirror(x), y)
    return [(shape, INK)]


ICONS = {
    2049: [(segment(9, 1.5, 9, 16.5, 1.4), INK), (segment(1.5, 9, 16.5, 9, 1.4), INK),
           (arrow_head(9, 1.5, 90, 3.5), INK), (arrow_head(9, 16.5, -90, 3.5), INK),
           (arrow_head(1.5, 9, 180, 3.5), INK), (arrow_head(16.5, 9, 0, 3.5), INK)],
    2022: [(ellipse(9, 9, 7.5, 4.5), INK), (disc(9, 9, 3), RED), (disc(9, 9, 1.2), INK)],
    2019: [(ring(9, 9, 6.5, 1.4), INK), (disc(9, 9, 2.5), (120, 80, 60)),
           (segment(9, 1, 9, 4, 1.2), INK), (segment(9, 14, 9, 17, 1.2), INK)],
    2013: [(segment(5, 1, 5, 13, 1.8), INK), (segment(5, 13, 17, 13, 1.8), INK),
           (segment(1, 5, 13, 5, 1.8), INK), (segment(13, 5, 13, 17, 1.8), INK)],
    2030: curved_arrow(False),
    2031: curved_arrow(True),
    2007: [(box(2, 3, 16, 15), BLUE), (frame(2, 3, 16, 15), INK)],
    2008: split(True),
    2009: split(False),
    2010: tiles(True),
    2011: tiles(False),
    2041: magnifier('-'),
    2040: magnifier('+'),
    # A dashed rectangle under a small magnifier.
    2071: [(lambda x, y: frame(1, 1, 12, 12, 1.0)(x, y) and int(x + y) % 3 != 0, INK),
           (disc(12, 12, 3.2), PAPER), (ring(12, 12, 3.2, 1.4), INK), (segment(14.3, 14.3, 17, 17, 2.0), INK)],
    1145: [(disc(9, 9, 7), PAPER), (lambda x, y: disc(9, 9, 7)(x, y) and x < 9, INK), (ring(9, 9, 7, 1.4), INK)],
    2037: [(box(2, 11, 4.5, 16), INK), (box(5.5, 6, 8, 16), INK), (box(9, 2, 11.5, 16), INK),
           (box(12.5, 8, 15, 16), INK), (segment(1, 16.5, 17, 16.5, 1.0), INK)],
}


def main():
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / 'src/resources/corvane'
    for resource, layers in ICONS.items():
        save_rgba_png(draw(layers), out / f'{resource}.png')


if __name__ == '__main__':
    main()
