#!/usr/bin/env python3
"""Draws the studio tabs' button strips (16-pixel cells) as PNG files into src/resources/strips.

Run once after changing a drawing; the PNG files are committed. Pure Python: no image library.
"""
import struct
import sys
import zlib
from pathlib import Path

INK = (54, 64, 76, 255)
BLUE = (43, 124, 211, 255)
RED = (200, 40, 40, 255)
GOLD = (190, 140, 30, 255)


class Strip:
    def __init__(self, width, height=16):
        self.w, self.h = width, height
        self.px = [[(0, 0, 0, 0)] * width for _ in range(height)]

    def dot(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def line(self, x0, y0, x1, y1, c):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            self.dot(x0, y0, c)
            if x0 == x1 and y0 == y1:
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def box(self, x0, y0, x1, y1, c, fill=None):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                edge = x in (x0, x1) or y in (y0, y1)
                if edge:
                    self.dot(x, y, c)
                elif fill:
                    self.dot(x, y, fill)

    def glyph(self, ox, oy, rows, c):
        for y, row in enumerate(rows):
            for x, ch in enumerate(row):
                if ch == '#':
                    self.dot(ox + x, oy + y, c)

    def save(self, path):
        raw = b''.join(b'\0' + b''.join(bytes(p) for p in row) for row in self.px)
        def chunk(kind, data):
            body = kind + data
            return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body) & 0xFFFFFFFF)
        png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', self.w, self.h, 8, 6, 0, 0, 0))
        png += chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b'')
        Path(path).write_bytes(png)


def eye(s, x):
    for dx in range(2, 14):
        dy = 4 - abs(dx - 8) * 4 // 6
        s.dot(x + dx, 8 - dy, INK)
        s.dot(x + dx, 8 + dy, INK)
    s.box(x + 6, 6, x + 9, 9, INK, BLUE)


def padlock(s, x, closed):
    s.box(x + 4, 7, x + 11, 13, INK, GOLD)
    s.line(x + 5, 7, x + 5, 4, INK)
    s.line(x + 5, 3, x + 10, 3, INK)
    s.line(x + 10, 4, x + 10, 7 if closed else 5, INK)


def chain(s, x, broken):
    s.box(x + 2, 5, x + 7, 10, INK)
    s.box(x + 8, 5, x + 13, 10, INK)
    if broken:
        for y in range(4, 12):
            s.dot(x + 7, y, (0, 0, 0, 0))
            s.dot(x + 8, y, (0, 0, 0, 0))
        s.line(x + 3, 13, x + 12, 2, RED)
    else:
        s.line(x + 6, 7, x + 9, 7, INK)
        s.line(x + 6, 8, x + 9, 8, INK)


def triangle(s, x, down):
    for i in range(5):
        if down:
            s.line(x + 4 + i, 6 + i, x + 12 - i, 6 + i, INK)
        else:
            s.line(x + 6 + i, 4 + i, x + 6 + i, 12 - i, INK)


LETTERS = {
    'f': ["  ##", " #  ", "####", " #  ", " #  ", " #  ", " #  "],
    'x': ["     ", "#   #", " # # ", "  #  ", " # # ", "#   #", "     "],
    'T': ["#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "],
    'S': [" ### ", "#    ", "#    ", " ### ", "    #", "    #", "#### "],
    'F': ["#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "],
}


def text(s, x, letters):
    ox = x + (16 - 5 * len(letters)) // 2 + 1
    for i, ch in enumerate(letters):
        s.glyph(ox + 5 * i, 4, LETTERS[ch], INK)


def plus(s, x, c=INK):
    s.line(x + 8, 3, x + 8, 13, c)
    s.line(x + 3, 8, x + 13, 8, c)


def layers_icons(out):
    s = Strip(240)
    eye(s, 3 * 16)
    padlock(s, 1 * 16, False)
    chain(s, 2 * 16, True)
    padlock(s, 4 * 16, True)
    chain(s, 5 * 16, False)
    triangle(s, 6 * 16, False)
    triangle(s, 7 * 16, True)
    text(s, 8 * 16, 'fx')
    text(s, 9 * 16, 'T')
    text(s, 10 * 16, 'S')
    s.box(11 * 16 + 2, 2, 11 * 16 + 13, 13, INK)
    s.box(12 * 16 + 2, 2, 12 * 16 + 13, 13, BLUE)
    text(s, 13 * 16, 'F')
    x = 14 * 16
    s.line(x + 4, 3, x + 4, 11, INK)
    s.line(x + 4, 11, x + 12, 11, INK)
    s.line(x + 10, 9, x + 12, 11, INK)
    s.line(x + 10, 13, x + 12, 11, INK)
    s.save(out / '1191.png')

    link = Strip(16)
    s2 = link
    for x, broken in ((0, False), (8, True)):
        s2.box(x + 2, 2, x + 5, 7, INK)
        s2.box(x + 2, 8, x + 5, 13, INK)
        if broken:
            s2.line(x + 1, 12, x + 6, 3, RED)
    link.save(out / '1192.png')


def layers_tab_buttons(out):
    s = Strip(480)
    def page(x, c=INK):
        s.box(x + 3, 2, x + 12, 13, c, (255, 255, 255, 255))
    text(s, 9 * 16, 'fx')
    x = 7 * 16  # delete
    s.box(x + 4, 4, x + 11, 13, INK)
    s.line(x + 3, 3, x + 12, 3, INK)
    s.line(x + 6, 6, x + 6, 11, INK)
    s.line(x + 9, 6, x + 9, 11, INK)
    page(12 * 16)
    plus(s, 12 * 16, BLUE)
    s.box(14 * 16 + 2, 2, 14 * 16 + 13, 13, INK, (255, 255, 255, 255))
    s.box(14 * 16 + 5, 5, 14 * 16 + 10, 10, INK, (40, 40, 40, 255))
    x = 15 * 16
    s.box(x + 2, 2, x + 13, 13, INK)
    for i in range(3, 14, 3):
        s.line(x + i, 13, x + 13, i, INK)
    x = 16 * 16
    s.box(x + 2, 2, x + 13, 13, INK, (120, 120, 120, 255))
    s.line(x + 3, 12, x + 12, 3, (255, 255, 255, 255))
    x = 17 * 16
    s.box(x + 2, 4, x + 13, 13, INK, GOLD)
    s.line(x + 2, 3, x + 6, 3, INK)
    padlock(s, 18 * 16, True)
    s.box(18 * 16 + 6, 9, 18 * 16 + 9, 11, INK, (255, 255, 255, 255))
    padlock(s, 19 * 16, True)
    padlock(s, 20 * 16, True)
    plus(s, 20 * 16, BLUE)
    padlock(s, 21 * 16, True)
    s.box(21 * 16 + 1, 1, 21 * 16 + 14, 14, RED)
    s.save(out / '4198.png')


def channels_buttons(out):
    s = Strip(96)
    s.box(2, 2, 13, 13, INK, (200, 200, 200, 255))
    plus(s, 0, BLUE)
    s.box(2 * 16 + 2, 2, 2 * 16 + 13, 13, INK, (60, 60, 60, 255))
    for i in range(3, 13, 2):
        s.dot(2 * 16 + i, 2, (255, 255, 255, 255))
    x = 4 * 16
    s.box(x + 4, 4, x + 11, 13, INK)
    s.line(x + 3, 3, x + 12, 3, INK)
    s.save(out / '1182.png')


def navigator_buttons(out):
    s = Strip(32)
    for x, zoom_in in ((0, True), (16, False)):
        s.box(x + 2, 2, x + 10, 10, INK)
        s.line(x + 10, 10, x + 14, 14, INK)
        s.line(x + 4, 6, x + 8, 6, BLUE)
        if zoom_in:
            s.line(x + 6, 4, x + 6, 8, BLUE)
    s.save(out / '1185.png')


def main():
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / 'src/resources/strips'
    out.mkdir(parents=True, exist_ok=True)
    layers_icons(out)
    layers_tab_buttons(out)
    channels_buttons(out)
    navigator_buttons(out)


if __name__ == '__main__':
    main()
