"""The tone curve through a few points as the program draws it (a natural cubic spline), written
as a 256 x 1 lookup picture for ImageMagick's -clut."""


def natural_spline(knots):
    """The natural cubic spline through knots [(x, y)] in 0..1, x ascending, as a function."""
    n = len(knots)
    second, u = [0.0] * n, [0.0] * n
    for i in range(1, n - 1):
        h0, h1 = knots[i][0] - knots[i - 1][0], knots[i + 1][0] - knots[i][0]
        sig = h0 / (h0 + h1)
        p = sig * second[i - 1] + 2
        second[i] = (sig - 1) / p
        d = (knots[i + 1][1] - knots[i][1]) / h1 - (knots[i][1] - knots[i - 1][1]) / h0
        u[i] = (6 * d / (h0 + h1) - sig * u[i - 1]) / p
    for i in range(n - 2, -1, -1):
        second[i] = second[i] * second[i + 1] + u[i]

    def value(x):
        i = max(j for j in range(n - 1) if knots[j][0] <= x or j == 0)
        (ax, ay), (bx, by) = knots[i], knots[i + 1]
        h = bx - ax
        t, s = (bx - x) / h, (x - ax) / h
        y = t * ay + s * by + ((t ** 3 - t) * second[i] + (s ** 3 - s) * second[i + 1]) * h * h / 6
        return min(1.0, max(0.0, y))
    return value


def write_lut(path, points):
    """Writes the curve through points [(input, output)] in levels 0..255 as a PPM lookup."""
    curve = natural_spline([(x / 255, y / 255) for x, y in points])
    levels = [round(255 * curve(i / 255)) for i in range(256)]
    with open(path, "w") as out:
        out.write("P3\n256 1\n255\n" + " ".join(f"{v} {v} {v}" for v in levels) + "\n")
    return path
