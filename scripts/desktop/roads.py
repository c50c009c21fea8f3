"""The roads: each one a user's few minutes with the program, played on a desktop of its own.
Every road is a function of a Road and is listed in ROADS under the name that runs it alone."""
import os

import curves
import pictures
from xsession import RoadFailure, wait_until

# Where the menu bar's titles are, at the desktop's font (DejaVu Sans).
FILE, EDIT, VIEW, IMAGE, EFFECTS, LAYERS, SELECT, WINDOW, HELP = 40, 84, 133, 189, 250, 312, 373, 438, 497

# Dialog templates' sizes in dialog units, which map onto the client area.
LEVELS_DIALOG = (237, 190)
CURVES_DIALOG = (237, 185)


class Road:
    """One road's program, files folder and the steps users take in every road."""

    def __init__(self, session, binary):
        self.s = session
        self.binary = binary
        self.files = os.path.join(session.work, "files")
        os.makedirs(self.files, exist_ok=True)
        self.main = None

    def path(self, name):
        return os.path.join(self.files, name)

    def start(self, *files):
        """Starts the program, with files or none, and waits for its main window."""
        self.main = self.s.start_program(self.binary, *files)
        self.main.activate()
        return self.main

    def wait_dialog(self, pattern, timeout=30):
        """The dialog named by pattern, once it shows and has the keyboard."""
        dialog = self.s.wait_window(pattern, timeout)
        self.s.wait_active(pattern, timeout)
        return dialog

    def close_dialog(self, dialog, *keys):
        """Presses keys in the dialog (Return: its default button) and waits for it to close."""
        self.s.key(*keys)
        self.s.wait_window_gone(dialog, timeout=120)

    def read_field(self, dialog, template, x, y):
        """The text of the dialog's field at dialog units (x, y), copied as a user copies it."""
        self.s.click(dialog.at_dialog_units(template, x, y))
        return self.s.copy_field()

    def type_into(self, point, text):
        """Clicks the field at point, selects its text and types text over it."""
        self.s.click(point)
        self.s.key("End", "shift+Home")
        self.s.type(text)

    def choose_file(self, title, target):
        """In the file dialog named title, types target's path into the name field and accepts."""
        dialog = self.wait_dialog(title)
        self.s.key("End", "shift+Home")
        self.s.type(target)
        self.close_dialog(dialog, "Return")

    def export(self, target, timeout=180):
        """File > Export: the export window, its Export button, then target in the file dialog."""
        self.s.menu(FILE, 8)  # Export...
        optimizer = self.wait_dialog(r"^Export Optimizer$", timeout=60)
        self.close_dialog(optimizer, "Return")
        self.choose_file(r"^Export$", target)
        return self.s.wait_file(target, timeout)


def photo_adjust_blur_export(road):
    """A 24-megapixel JPEG: Levels with its input handles dragged, Curves with a point dragged,
    Gaussian blur of radius 20 typed, exported as PNG; ImageMagick's same operations on the same
    JPEG agree within a level or two."""
    photo = pictures.make_photo(road.path("photo.jpg"), 6000, 4000)
    road.start(photo)
    s = road.s

    s.key("ctrl+shift+e")  # Levels
    levels = road.wait_dialog(r"^Levels$")
    s.drag(levels.at_dialog_units(LEVELS_DIALOG, 7.5, 123), levels.at_dialog_units(LEVELS_DIALOG, 30, 123))
    s.drag(levels.at_dialog_units(LEVELS_DIALOG, 170.5, 123), levels.at_dialog_units(LEVELS_DIALOG, 145, 123))
    black = int(road.read_field(levels, LEVELS_DIALOG, 75, 29))
    gamma = float(road.read_field(levels, LEVELS_DIALOG, 113, 29))
    white = int(road.read_field(levels, LEVELS_DIALOG, 151, 29))
    if not 0 < black < white < 255:
        raise RoadFailure(f"dragging the Levels handles left input levels {black}..{white}")
    road.close_dialog(levels, "Return")

    s.key("ctrl+shift+u")  # Curves
    curves_dialog = road.wait_dialog(r"^Curves$")
    middle = curves_dialog.at_dialog_units(CURVES_DIALOG, 89.5, 87)
    s.drag(middle, (middle[0], middle[1] - 40))
    point = (int(road.read_field(curves_dialog, CURVES_DIALOG, 52, 172)),
             int(road.read_field(curves_dialog, CURVES_DIALOG, 127, 172)))
    if point[1] <= point[0]:
        raise RoadFailure(f"dragging the curve up left its point at {point}")
    road.close_dialog(curves_dialog, "Return")

    s.menu(EFFECTS, 4, ">", 6)  # Effects > Blur > Gaussian Blur...
    blur = road.wait_dialog(r"^Gaussian Blur$")
    road.type_into(blur.at(0.79, 0.2), "20")
    s.click(blur.at(0.68, 0.75))  # OK
    s.wait_window_gone(blur, timeout=180)

    exported = road.export(road.path("result.png"))
    if not pictures.file_type(exported).startswith("PNG image data"):
        raise RoadFailure(f"the exported file is not a PNG: {pictures.file_type(exported)}")
    lut = curves.write_lut(road.path("curve.ppm"), [(0, 0), point, (255, 255)])
    expected = road.path("expected.png")
    pictures.magick(photo, "-level", f"{black * 100 / 255:.7f}%,{white * 100 / 255:.7f}%,{gamma}",
                    lut, "-clut", "-blur", "60x20", expected)
    pictures.require_close(exported, expected, peak=3, mean=1.5, what="the exported picture")


ROADS = {
    "photo-adjust": photo_adjust_blur_export,
}
