"""Test pictures made with ImageMagick at run time, and the checks on the pictures the program
writes: ImageMagick reads both sides, so the comparison does not trust the program's reader."""
import os
import re
import subprocess

from xsession import RoadFailure


def magick(*argv):
    result = subprocess.run(["convert", *argv], capture_output=True, text=True)
    if result.returncode != 0:
        raise RoadFailure(f"ImageMagick convert {' '.join(argv)} failed: {result.stderr.strip()}")
    return result.stdout


def make_photo(path, width, height, seed=7):
    """A photograph-like picture: smooth colour fields with texture and a disc with sharp edges,
    from a fixed seed. Made at a tenth of the size and enlarged, so that a 24-megapixel picture
    takes seconds."""
    small_w, small_h = max(width // 10, 1), max(height // 10, 1)
    magick("-seed", str(seed), "-size", f"{small_w}x{small_h}", "plasma:tan-navy",
           "-attenuate", "0.5", "+noise", "Gaussian",
           "-fill", "gold", "-draw", f"circle {small_w // 3},{small_h // 2} {small_w // 3 + small_h // 5},{small_h // 2}",
           "-filter", "Triangle", "-resize", f"{width}x{height}!", "-quality", "92", path)
    return path


SUBJECT_BACKGROUND = (0x20, 0x30, 0x40)


def make_subject_photo(path, width=800, height=500):
    """An even dark background with one bright, textured subject: a disc in the middle.
    Returns the disc's centre and radius."""
    cx, cy, r = width // 2, height // 2, min(width, height) // 4
    magick("-size", f"{width}x{height}", "xc:#203040", "(", "-size", f"{width}x{height}", "xc:#f0c020",
           "-attenuate", "0.4", "+noise", "Gaussian", ")",
           "(", "-size", f"{width}x{height}", "xc:black", "-fill", "white", "-draw", f"circle {cx},{cy} {cx + r},{cy}", ")",
           "-composite", path)
    return path, (cx, cy, r)


def make_brackets(folder, width, height, stops=(-2, 0, 2)):
    """Exposures of one scene seven stops wide (a chequered, coloured field that brightens from
    left to right), as a camera with a gamma-2.2 response records them at the stops given; the
    middle one clips its brightest part. Returns the JPEGs' paths, darkest first."""
    half_w, half_h = max(width // 2, 1), max(height // 2, 1)
    scene = os.path.join(folder, "scene.miff")
    magick("-seed", "5", "-size", f"{half_w}x{half_h}", "plasma:orange-teal",
           "(", "-size", f"{half_w}x{half_h}", "pattern:checkerboard", ")", "-compose", "multiply", "-composite",
           "(", "-size", f"{half_w}x{half_h}", "xc:", "-fx", "pow(2, 7*(i/w-1))", ")", "-compose", "multiply", "-composite",
           "-filter", "Triangle", "-resize", f"{width}x{height}!", "-depth", "16", scene)
    paths = []
    for stop in stops:
        path = os.path.join(folder, f"exposure{stop:+d}.jpg")
        magick(scene, "-evaluate", "multiply", str(4 * 2.0 ** stop), "-gamma", "2.2", "-quality", "95", path)
        paths.append(path)
    os.remove(scene)
    return paths


def crop(path, geometry, out):
    magick(path, "-crop", geometry, "+repage", out)
    return out


def pixel(path, x, y):
    """(r, g, b) of one pixel, 8 bits per channel."""
    out = magick(path, "-crop", f"1x1+{x}+{y}", "+repage", "-depth", "8", "-format", "%[fx:int(255*r+0.5)],"
                 "%[fx:int(255*g+0.5)],%[fx:int(255*b+0.5)]", "info:")
    return tuple(int(v) for v in out.split(","))


def alpha(path, x, y):
    """The opacity of one pixel, 0 (transparent) to 255."""
    return int(magick(path, "-crop", f"1x1+{x}+{y}", "+repage", "-format", "%[fx:int(255*a+0.5)]", "info:"))


def mean_and_deviation(path, geometry):
    """The mean and the standard deviation of the grey levels (0 to 255) of a region."""
    out = magick(path, "-crop", geometry, "+repage", "-colorspace", "Gray", "-format", "%[fx:255*mean] %[fx:255*standard_deviation]", "info:")
    return tuple(float(v) for v in out.split())


def size(path):
    return tuple(int(v) for v in magick(path, "-format", "%w %h", "info:").split())


def peak_and_mean_error(actual, expected):
    """The largest and the root-mean-square difference of any channel, in 8-bit levels."""
    errors = []
    for metric in ("PAE", "RMSE"):
        result = subprocess.run(["compare", "-metric", metric, actual, expected, "null:"],
                                capture_output=True, text=True)
        if result.returncode > 1:
            raise RoadFailure(f"compare {actual} {expected}: {result.stderr.strip()}")
        normalised = float(result.stderr.split("(")[1].split(")")[0])
        errors.append(normalised * 255)
    return tuple(errors)


def require_close(actual, expected, peak, mean, what):
    """Fails unless every channel of every pixel is within peak levels and the RMS difference
    within mean levels."""
    if size(actual) != size(expected):
        raise RoadFailure(f"{what}: size {size(actual)} where {size(expected)} was expected")
    got_peak, got_mean = peak_and_mean_error(actual, expected)
    if got_peak > peak or got_mean > mean:
        raise RoadFailure(f"{what}: differs by up to {got_peak:.1f} levels (RMS {got_mean:.2f}); "
                          f"allowed {peak} (RMS {mean})")


def file_type(path):
    return subprocess.run(["file", "-b", path], capture_output=True, text=True).stdout.strip()


def longest_run(values, wanted, tolerance=4):
    """(first, last) index of the longest run of values within tolerance of wanted."""
    best, start = (0, -1), None
    for i, value in enumerate(values + [None]):
        near = value is not None and all(abs(a - b) <= tolerance for a, b in zip(value, wanted))
        if near and start is None:
            start = i
        if not near and start is not None:
            if i - 1 - start > best[1] - best[0]:
                best = (start, i - 1)
            start = None
    return best


def line_of_pixels(path, geometry):
    """The (r, g, b) pixels of a one-pixel-wide crop of a screenshot."""
    text = magick(path, "-crop", geometry, "+repage", "-depth", "8", "txt:-")
    return [tuple(int(v) for v in re.search(r"\((\d+),(\d+),(\d+)", line).groups())
            for line in text.splitlines()[1:]]


def find_picture(shot, border_colour):
    """The screen box (x0, y0, x1, y1) of a picture drawn at 100 % whose edges are border_colour,
    found on the screenshot's middle row and then on the column just inside its left edge;
    None when the screenshot does not show it."""
    width, height = size(shot)
    x0, x1 = longest_run(line_of_pixels(shot, f"{width}x1+0+{height // 2}"), border_colour)
    y0, y1 = longest_run(line_of_pixels(shot, f"1x{height}+{x0 + 2}+0"), border_colour)
    return (x0, y0, x1, y1) if x1 > x0 and y1 > y0 else None


def spread(path, geometry):
    """The standard deviation of a region's pixels in 8-bit levels: near 0 for a plain region."""
    return float(magick(path, "-crop", geometry, "+repage", "-format", "%[fx:255*standard_deviation]", "info:"))


def dark_box(path, geometry):
    """(width, height) of the box around the near-black pixels of a region of a screenshot;
    (0, 0) when there are none."""
    box = magick(path, "-crop", geometry, "+repage", "-fuzz", "25%", "-fill", "white", "+opaque", "black",
                 "-format", "%@", "info:")
    width, height = (int(v) for v in re.match(r"(\d+)x(\d+)", box).groups())
    return (0, 0) if width <= 1 and height <= 1 else (width, height)
