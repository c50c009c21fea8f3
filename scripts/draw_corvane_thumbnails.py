#!/usr/bin/env python3
"""Draws the photo workspace's palette thumbnails (64 x 64 PNG files) into src/resources/corvane:
the clan pictures 2051-2054 (Favourites, Adjustments, Effects, Quick add) and the Artistic
entries' pictures 2058-2069, one small landscape painted the way each Artistic filter paints.

Run once after changing a drawing; the PNG files are committed. Pure Python: no image library.
"""
import math
import random
import sys
from pathlib import Path

from rgba_png import save_rgba_png

SIZE = 64
CLEAR = (0, 0, 0, 0)


def clamp(v):
    return max(0, min(255, int(round(v))))


def mix(a, b, t):
    return tuple(clamp(a[i] + (b[i] - a[i]) * t) for i in range(3)) + (255,)


def grey(c):
    return 0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2]


def landscape():
    """Sky, sun, two hills, a tree and a red-roofed house."""
    img = [[None] * SIZE for _ in range(SIZE)]
    for y in range(SIZE):
        for x in range(SIZE):
            c = mix((70, 130, 210), (200, 225, 245), y / 40)
            if (x - 46) ** 2 + (y - 14) ** 2 <= 49:
                c = (250, 205, 60, 255)
            far = 38 + 5 * math.sin(x / 7.0)
            near = 46 + 4 * math.cos(x / 11.0 + 1)
            if y >= far:
                c = mix((90, 150, 80), (60, 110, 60), (y - far) / 20)
            if y >= near:
                c = mix((120, 175, 70), (70, 125, 40), (y - near) / 18)
            if 14 <= x <= 16 and 32 <= y <= 46:
                c = (110, 70, 40, 255)
            if (x - 15) ** 2 + (y - 28) ** 2 <= 36:
                c = (40, 110, 50, 255)
            if 34 <= x <= 48 and 40 <= y <= 50:
                c = (230, 220, 195, 255)
            if 38 <= x <= 41 and 45 <= y <= 50:
                c = (100, 70, 50, 255)
            if 31 <= x <= 51 and 33 <= y < 40 and abs(x - 41) <= (y - 32) * 10 / 7:
                c = (180, 50, 40, 255)
            img[y][x] = c
    return img


def box_mean(img, x0, y0, x1, y1):
    cells = [img[y][x] for y in range(max(0, y0), min(SIZE, y1)) for x in range(max(0, x0), min(SIZE, x1))]
    return tuple(clamp(sum(c[i] for c in cells) / len(cells)) for i in range(3)) + (255,)


def blur(img, r):
    return [[box_mean(img, x - r, y - r, x + r + 1, y + r + 1) for x in range(SIZE)] for y in range(SIZE)]


def edges(img):
    """Edge strength 0..1 from the difference of each pixel's grey with its right and lower neighbours."""
    out = [[0.0] * SIZE for _ in range(SIZE)]
    for y in range(SIZE - 1):
        for x in range(SIZE - 1):
            g = grey(img[y][x])
            out[y][x] = min(1.0, (abs(g - grey(img[y][x + 1])) + abs(g - grey(img[y + 1][x]))) / 60)
    return out


def posterize(c, levels):
    step = 255 / (levels - 1)
    return tuple(clamp(round(c[i] / step) * step) for i in range(3)) + (255,)


def saturate(c, amount):
    g = grey(c)
    return tuple(clamp(g + (c[i] - g) * amount) for i in range(3)) + (255,)


def strokes(img, length, angle, seed, jitter):
    """Short strokes of each sample's colour laid over a canvas, as brush dabs."""
    rnd = random.Random(seed)
    out = [[(245, 240, 230, 255)] * SIZE for _ in range(SIZE)]
    for _ in range(SIZE * SIZE // 3):
        x, y = rnd.randrange(SIZE), rnd.randrange(SIZE)
        c = saturate(img[y][x], 1.2)
        a = angle + rnd.uniform(-jitter, jitter)
        for t in range(-length, length + 1):
            px, py = int(round(x + t * math.cos(a))), int(round(y + t * math.sin(a)))
            if 0 <= px < SIZE and 0 <= py < SIZE:
                out[py][px] = c
    return out


def impressionist(img):
    return strokes(img, 2, 0.3, 2058, 0.6)


def expressionist(img):
    return [[saturate(posterize(c, 3), 1.6) for c in row] for row in strokes(img, 4, -0.8, 2059, 0.3)]


def tarvek(img):
    """Vertical streaks: each pixel takes the mean of a short run above and below."""
    return [[box_mean(img, x, y - 4, x + 1, y + 5) for x in range(SIZE)] for y in range(SIZE)]


def quorvist(img):
    """Facets: each 8 x 8 cell split on its diagonal, each half its mean colour."""
    out = [[None] * SIZE for _ in range(SIZE)]
    for cy in range(0, SIZE, 8):
        for cx in range(0, SIZE, 8):
            upper = [img[y][x] for y in range(cy, cy + 8) for x in range(cx, cx + 8) if x - cx >= y - cy]
            lower = [img[y][x] for y in range(cy, cy + 8) for x in range(cx, cx + 8) if x - cx < y - cy]
            means = [tuple(clamp(sum(c[i] for c in half) / len(half)) for i in range(3)) + (255,) for half in (upper, lower)]
            for y in range(cy, cy + 8):
                for x in range(cx, cx + 8):
                    out[y][x] = means[0] if x - cx >= y - cy else means[1]
    return out


def oil(img):
    """Each pixel takes the most frequent posterized colour of its 5 x 5 neighbourhood."""
    levels = [[posterize(c, 6) for c in row] for row in img]
    out = [[None] * SIZE for _ in range(SIZE)]
    for y in range(SIZE):
        for x in range(SIZE):
            counts = {}
            for v in range(max(0, y - 2), min(SIZE, y + 3)):
                for u in range(max(0, x - 2), min(SIZE, x + 3)):
                    counts[levels[v][u]] = counts.get(levels[v][u], 0) + 1
            out[y][x] = max(counts, key=counts.get)
    return out


def old_master(img):
    soft = blur(img, 1)
    out = [[None] * SIZE for _ in range(SIZE)]
    for y in range(SIZE):
        for x in range(SIZE):
            g = grey(soft[y][x]) / 255
            shade = 1 - 0.6 * (((x - 32) ** 2 + (y - 32) ** 2) / (2 * 32 ** 2))
            out[y][x] = mix((30, 18, 8), (235, 200, 140), g * shade)
    return out


def paint_and_ink(img):
    e = edges(img)
    return [[(20, 20, 20, 255) if e[y][x] > 0.5 else posterize(img[y][x], 4) for x in range(SIZE)] for y in range(SIZE)]


def pencil(img):
    e = edges(blur(img, 1))
    out = [[None] * SIZE for _ in range(SIZE)]
    for y in range(SIZE):
        for x in range(SIZE):
            dark = 1 - grey(img[y][x]) / 255
            hatch = 0.5 * dark if (x + y) % 4 == 0 else 0.0
            v = 250 - 200 * max(e[y][x], hatch)
            out[y][x] = (clamp(v), clamp(v), clamp(v + 3), 255)
    return out


def pointillist(img):
    rnd = random.Random(2066)
    out = [[(250, 248, 240, 255)] * SIZE for _ in range(SIZE)]
    for cy in range(1, SIZE, 3):
        for cx in range(1, SIZE, 3):
            x, y = cx + rnd.randint(-1, 1), cy + rnd.randint(-1, 1)
            c = saturate(img[min(SIZE - 1, max(0, y))][min(SIZE - 1, max(0, x))], 1.5)
            for v in range(y - 1, y + 2):
                for u in range(x - 1, x + 2):
                    if 0 <= u < SIZE and 0 <= v < SIZE and (u - x) ** 2 + (v - y) ** 2 <= 1:
                        out[v][u] = c
    return out


def brellan(img):
    """Tiles: 6 x 6 cells of their mean colour with light grout between them."""
    out = [[None] * SIZE for _ in range(SIZE)]
    for y in range(SIZE):
        for x in range(SIZE):
            cx, cy = x - x % 6, y - y % 6
            out[y][x] = (225, 220, 210, 255) if x % 6 == 5 or y % 6 == 5 else box_mean(img, cx, cy, cx + 5, cy + 5)
    return out


def watercolour(img):
    rnd = random.Random(2068)
    soft = blur(img, 2)
    return [[mix(soft[y][x], (255, 255, 250), 0.25 + 0.1 * rnd.random()) for x in range(SIZE)] for y in range(SIZE)]


def watercolour_two(img):
    soft = blur(img, 2)
    e = edges(soft)
    return [[mix(mix(soft[y][x], (255, 255, 250), 0.3), (40, 40, 60), 0.5 * e[y][x]) for x in range(SIZE)] for y in range(SIZE)]


ARTISTIC = [impressionist, expressionist, tarvek, quorvist, oil, old_master, paint_and_ink, pencil, pointillist, brellan,
            watercolour, watercolour_two]


def blank():
    return [[CLEAR] * SIZE for _ in range(SIZE)]


def star(img, fill):
    """A five-pointed star about the middle, filled where its outline winds around a pixel."""
    points = []
    for i in range(10):
        r = 28 if i % 2 == 0 else 12
        a = -math.pi / 2 + i * math.pi / 5
        points.append((32 + r * math.cos(a), 33 + r * math.sin(a)))
    for y in range(SIZE):
        for x in range(SIZE):
            inside = False
            for i in range(10):
                (x0, y0), (x1, y1) = points[i], points[(i + 1) % 10]
                if (y0 > y + 0.5) != (y1 > y + 0.5) and x + 0.5 < x0 + (y + 0.5 - y0) * (x1 - x0) / (y1 - y0):
                    inside = not inside
            if inside:
                img[y][x] = fill


def rect(img, x0, y0, x1, y1, c):
    for y in range(y0, y1):
        for x in range(x0, x1):
            img[y][x] = c


def disc(img, cx, cy, r, c):
    for y in range(SIZE):
        for x in range(SIZE):
            if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                img[y][x] = c


def favourites():
    img = blank()
    star(img, (240, 190, 40, 255))
    return img


def adjustments():
    """Three slider tracks with their knobs at different places."""
    img = blank()
    for i, knob in enumerate((18, 42, 30)):
        y = 14 + i * 18
        rect(img, 8, y - 2, 56, y + 2, (90, 100, 115, 255))
        disc(img, knob, y, 7, (43, 124, 211, 255))
    return img


def effects():
    """A wand with sparkles."""
    img = blank()
    for t in range(40):
        x, y = 12 + t, 52 - t
        rect(img, x - 2, y - 2, x + 2, y + 2, (60, 50, 70, 255) if t < 30 else (240, 240, 240, 255))
    for cx, cy, r in ((50, 12, 6), (36, 10, 3), (54, 26, 3)):
        for d in range(-r, r + 1):
            img[cy][cx + d] = (250, 205, 60, 255)
            img[cy + d][cx] = (250, 205, 60, 255)
    return img


def quick_add():
    """A plus in a green disc."""
    img = blank()
    disc(img, 32, 32, 28, (60, 160, 80, 255))
    rect(img, 28, 14, 36, 50, (255, 255, 255, 255))
    rect(img, 14, 28, 50, 36, (255, 255, 255, 255))
    return img


def main():
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / 'src/resources/corvane'
    out.mkdir(parents=True, exist_ok=True)
    for number, draw in zip(range(2051, 2055), (favourites, adjustments, effects, quick_add)):
        save_rgba_png(draw(), out / f'{number}.png')
    scene = landscape()
    for number, style in zip(range(2058, 2070), ARTISTIC):
        save_rgba_png(style(scene), out / f'{number}.png')


if __name__ == '__main__':
    main()
