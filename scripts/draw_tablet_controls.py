#!/usr/bin/env python3
"""Draws the tablet functions page's control pictures as PNG files into src/resources/strips.

Each control has a normal picture and one shown while it is pressed or touched: 4445/4446 an
express key, 4447/4448 a touch ring, 4449/4450 a touch strip. Run once after changing a drawing;
the PNG files are committed. Pure Python: no image library.
"""
import sys
from pathlib import Path

from draw_panel_strips import INK, Strip

FACE = (236, 238, 241, 255)
LIT = (255, 196, 120, 255)


def key(out, name, fill):
    s = Strip(24, 18)
    s.box(1, 1, 22, 16, INK, fill)
    s.line(3, 14, 20, 14, (150, 156, 164, 255))
    s.save(out / name)


def ring(out, name, fill):
    # An annulus between radii 13 and 46 around the picture's centre, where the pointer runs.
    size = 96
    s = Strip(size, size)
    c = size // 2
    for y in range(size):
        for x in range(size):
            d2 = (x - c) ** 2 + (y - c) ** 2
            if 13 ** 2 <= d2 <= 46 ** 2:
                edge = d2 <= 14 ** 2 or d2 >= 45 ** 2
                s.dot(x, y, INK if edge else fill)
    s.save(out / name)


def strip(out, name, fill):
    s = Strip(24, 86)
    s.box(2, 0, 21, 85, INK, fill)
    s.save(out / name)


def main():
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / 'src/resources/strips'
    out.mkdir(parents=True, exist_ok=True)
    key(out, '4445.png', LIT)
    key(out, '4446.png', FACE)
    ring(out, '4447.png', LIT)
    ring(out, '4448.png', FACE)
    strip(out, '4449.png', LIT)
    strip(out, '4450.png', FACE)


if __name__ == '__main__':
    main()
