"""The roads: each one a user's few minutes with the program, played on a desktop of its own.
Every road is a function of a Road and is listed in ROADS under the name that runs it alone."""
import os
import time

import curves
import pictures
import xpad
from xsession import RoadFailure, Window, wait_until

# Where the menu bar's titles are, at the desktop's font (DejaVu Sans).
FILE, EDIT, EFFECTS, LAYERS = 40, 80, 250, 312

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
        self.s.start_program(self.binary, *files)
        # The start-up wizard shares the main window's name: the main window is the larger.
        self.main = wait_until("the main window", lambda: max(
            self.s.windows(r"^Lumivex"), key=lambda w: w.area(), default=None))
        self.main.activate()
        return self.main

    def close_start_wizard(self):
        """Closes the start-up wizard that a start without files shows (it has the main
        window's name)."""
        wizard = wait_until("the start-up wizard", lambda: next(
            (w for w in self.s.windows(r"^Lumivex$") if w.wid != self.main.wid), None))
        wizard.activate()
        self.close_dialog(wizard, "Escape")

    def find_picture(self, border_colour):
        """The screen box of the picture (drawn at 100 %, edges of border_colour), once two
        screenshots in turn show it in the same place: under load the window may still be laying
        out its bars and tabs, which moves the picture, after it first draws it."""
        shot, last = self.path("screen.png"), [None]
        def settled():
            box = pictures.find_picture(self.s.screenshot(shot), border_colour)
            found = box if box and box == last[0] else None
            last[0] = box
            return found
        return wait_until("the picture to be drawn where it stays", settled)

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

    def retype(self, text):
        """Selects the text of the field with the keyboard and types text over it."""
        self.s.key("End", "shift+Home")
        self.s.type(text)

    def type_into(self, point, text):
        """Clicks the field at point and types text over what it holds."""
        self.s.click(point)
        self.retype(text)

    def choose_file(self, title, target):
        """In the file dialog named title, types target's path into the name field and accepts."""
        dialog = self.wait_dialog(title)
        self.retype(target)
        self.close_dialog(dialog, "Return")

    def file_menu(self, item, changed=True):
        """Chooses an item of the File menu for a document that is open; Revert is enabled,
        and counted, only while the document has changes."""
        downs = {"Close": 4, "Save As": 7, "Export": 8}[item]
        self.s.menu(FILE, downs if changed else downs - 1)

    def export(self, target, changed=True, timeout=180):
        """File > Export: the export window, its Export button, then target in the file dialog."""
        self.file_menu("Export", changed)
        optimizer = self.wait_dialog(r"^Export Optimizer$", timeout=60)
        self.close_dialog(optimizer, "Return")
        self.choose_file(r"^Export$", target)
        return self.s.wait_file(target, timeout)


def levels_with_dragged_handles(road):
    """Image Levels with the black and white input handles dragged inwards, OK; the levels the
    dialog showed, as (black, gamma, white)."""
    road.s.key("ctrl+shift+e")
    levels = road.wait_dialog(r"^Levels$")
    road.s.drag(levels.at_dialog_units(LEVELS_DIALOG, 7.5, 123), levels.at_dialog_units(LEVELS_DIALOG, 30, 123))
    road.s.drag(levels.at_dialog_units(LEVELS_DIALOG, 170.5, 123), levels.at_dialog_units(LEVELS_DIALOG, 145, 123))
    black = int(road.read_field(levels, LEVELS_DIALOG, 75, 29))
    gamma = float(road.read_field(levels, LEVELS_DIALOG, 113, 29))
    white = int(road.read_field(levels, LEVELS_DIALOG, 151, 29))
    if not 0 < black < white < 255:
        raise RoadFailure(f"dragging the Levels handles left input levels {black}..{white}")
    road.close_dialog(levels, "Return")
    return black, gamma, white


def magick_levels(black, gamma, white):
    """ImageMagick's arguments for the same levels (it reads plain numbers as 16-bit)."""
    return ["-level", f"{black * 100 / 255:.7f}%,{white * 100 / 255:.7f}%,{gamma}"]


def photo_adjust_blur_export(road):
    """A 24-megapixel JPEG: Levels with its input handles dragged, Curves with a point dragged,
    Gaussian blur of radius 20 typed, exported as PNG; ImageMagick's same operations on the same
    JPEG agree within a level or two."""
    photo = pictures.make_photo(road.path("photo.jpg"), 6000, 4000)
    road.start(photo)
    s = road.s

    black, gamma, white = levels_with_dragged_handles(road)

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
    pictures.magick(photo, *magick_levels(black, gamma, white), lut, "-clut", "-blur", "60x20", expected)
    pictures.require_close(exported, expected, peak=3, mean=1.5, what="the exported picture")


def keys_in_file_dialogs(road):
    """Ctrl+Z, Ctrl+A and Delete typed into the name field of the Open, Save As and Export
    dialogs edit that field only: the picture exported after them is the picture before.
    Ctrl+Z comes first: after Ctrl+A it would take back the selection alone, and Delete would
    then find none, which leaves the picture as it was even where the keys reach it."""
    original = make_plain_picture(road.path("picture.png"))
    road.start(original)
    levels = levels_with_dragged_handles(road)  # one step in History, for Ctrl+Z to find
    for open_dialog, title in ((lambda: road.s.key("ctrl+o"), r"^Open"), (lambda: road.file_menu("Save As"), r"^Save As")):
        open_dialog()
        dialog = road.wait_dialog(title)
        road.s.key("ctrl+z", "ctrl+a", "Delete")
        road.close_dialog(dialog, "Escape")
    road.file_menu("Export")
    road.close_dialog(road.wait_dialog(r"^Export Optimizer$"), "Return")
    road.wait_dialog(r"^Export$")
    road.s.key("ctrl+z", "ctrl+a", "Delete")
    exported = road.path("exported.png")
    road.choose_file(r"^Export$", exported)
    road.s.wait_file(exported)
    expected = road.path("expected.png")
    pictures.magick(original, *magick_levels(*levels), expected)
    pictures.require_close(exported, expected, peak=1, mean=0.5, what="the picture after the file dialogs")


FEATHER_FIELD = (651, 67)  # the options bar's Feather field while a selection tool is chosen


def close_unsaved(road):
    """Three changed pictures, each closed its own way: Ctrl+F4 in the picture's window, Ctrl+W
    typed in the options bar's Feather field, File > Close. Escape and Cancel in the question whether
    to save keep the picture open, No closes it; the files on disk stay as they were."""
    def from_options_bar():
        road.s.click(FEATHER_FIELD)
        road.s.key("ctrl+w")
    closings = (lambda: road.s.key("ctrl+F4"), from_options_bar, lambda: road.file_menu("Close"))
    names = ["first.png", "second.png", "third.png"]
    for name, colour in zip(names, ("#3060a0", "#a06030", "#30a060")):
        pictures.magick("-size", "300x200", f"xc:{colour}", road.path(name))
    files = [road.path(name) for name in names]
    before = [open(path, "rb").read() for path in files]
    road.start(*files)
    road.s.wait_window(rf"^Lumivex - \[{names[-1]}")  # the last one opened is the active one
    for close in closings:
        shown = road.s.wait_window(r"^Lumivex - \[").name
        name = next(n for n in names if shown.startswith(f"Lumivex - [{n}"))
        names.remove(name)
        road.s.key("ctrl+a", "Delete", "ctrl+d")  # the picture changes
        for answer in ("Escape", "Cancel"):
            close()
            question = road.wait_dialog(r"^Lumvex$")
            if answer == "Escape":
                road.close_dialog(question, "Escape")
            else:
                road.s.click(question.at(0.81, 0.71))
                road.s.wait_window_gone(question)
            road.s.wait_window(rf"^Lumivex - \[{name}")
        close()
        question = road.wait_dialog(r"^Lumvex$")
        road.s.click(question.at(0.50, 0.71))  # No
        road.s.wait_window_gone(question)
        wait_until(f"{name} to close", lambda: not road.s.windows(rf"^Lumivex - \[{name}"), timeout=15)
    if [open(path, "rb").read() for path in files] != before:
        raise RoadFailure("a file changed on disk though the user answered No")


BLUE, ORANGE = (0x30, 0x60, 0xA0), (0xE0, 0xA0, 0x30)


def make_plain_picture(path, width=400, height=300):
    """Blue with an orange rectangle in the middle: edges the driver finds on the screen."""
    pictures.magick("-size", f"{width}x{height}", "xc:#3060a0", "-fill", "#e0a030", "-draw",
                    f"rectangle {width // 4},{height // 4} {3 * width // 4},{3 * height // 4}", path)
    return path


def mask_paint(road):
    """A layer above the picture, changed by Levels: Layers > Mask > Reveal All, a black stroke
    of the paintbrush across it, export: under the stroke the picture below shows, elsewhere
    the changed layer."""
    original = make_plain_picture(road.path("picture.png"))
    road.start(original)
    x0, y0, _, _ = road.find_picture(BLUE)
    road.s.key("ctrl+a", "ctrl+c", "ctrl+l", "ctrl+d")  # the picture again, as a new layer
    road.s.wait_window(r"^Lumivex - \[picture.png\*?")
    levels = levels_with_dragged_handles(road)
    road.s.menu(LAYERS, 12, ">", 0)  # Layers > Mask > Reveal All
    road.s.key("b")  # the paintbrush, black by default
    road.s.drag((x0 + 60, y0 + 150), (x0 + 340, y0 + 150), steps=20)
    exported = road.export(road.path("exported.png"))
    levelled = road.path("levelled.png")
    pictures.magick(original, *magick_levels(*levels), levelled)
    for (x, y), source, what in (((200, 150), original, "under the stroke: the picture below"),
                                 ((120, 150), original, "under the stroke: the picture below"),
                                 ((200, 40), levelled, "beside the stroke: the layer changed by Levels")):
        got, wanted = pictures.pixel(exported, x, y), pictures.pixel(source, x, y)
        if any(abs(a - b) > 2 for a, b in zip(got, wanted)):
            raise RoadFailure(f"pixel ({x}, {y}) is {got}, {what} is {wanted}")


def layered_save_reopen(road):
    """Two layers, the upper one changed by Levels, saved as .Vxd, closed and opened again:
    the picture exported after reopening is byte for byte the one exported before saving."""
    road.start(make_plain_picture(road.path("picture.png")))
    road.s.key("ctrl+a", "ctrl+c", "ctrl+l", "ctrl+d")
    levels_with_dragged_handles(road)
    before, after = road.path("before.png"), road.path("after.png")
    road.export(before)
    layered = road.path("layered.Vxd")
    road.file_menu("Save As")
    # A PNG cannot keep layers: the program says so first and proposes its own format.
    road.close_dialog(road.wait_dialog(r"^Lumvex$"), "Return")
    road.choose_file(r"^Save As", layered)
    road.s.wait_file(layered)
    if pictures.file_type(layered).startswith("PNG"):
        raise RoadFailure("Save As wrote a PNG under the .Vxd name")
    road.s.wait_window(r"^Lumivex - \[layered.Vxd")
    road.s.key("ctrl+w")
    road.s.wait_window(r"^Lumivex$")
    road.s.key("ctrl+o")
    road.choose_file(r"^Open", layered)
    road.s.wait_window(r"^Lumivex - \[layered.Vxd")
    road.export(after, changed=False)
    if open(before, "rb").read() != open(after, "rb").read():
        raise RoadFailure("the picture exported after reopening the .Vxd differs from the one before saving")


TEXT_SIZE_FIELD = (325, 66)  # the options bar's font size field while the Text tool is chosen


def text_typed_shows(road):
    """The Text tool with 72 typed into the options bar's size field first: a click on the
    picture and typed letters are drawn, large, before any other action."""
    road.start(make_plain_picture(road.path("picture.png"), 800, 500))
    x0, y0, _, _ = road.find_picture(BLUE)
    road.s.key("t")
    road.type_into(TEXT_SIZE_FIELD, "72")
    road.s.key("Return")
    road.s.click((x0 + 40, y0 + 60))
    road.s.type("HELLO")
    region = f"600x200+{x0 + 20}+{y0 + 20}"
    def letters_drawn():
        width, height = pictures.dark_box(road.s.screenshot(road.path("typed.png")), region)
        return height >= 40 and width >= 100
    wait_until("the typed letters, 72 points high, to be drawn", letters_drawn, timeout=15)


SMART_SELECTION_TOOL = (15, 290)  # its button in the tool bar


def smart_selection_stroke(road):
    """One stroke of the Smart Selection Brush inside the subject of a photo: the program lives
    and the selection covers the subject, not the background; Delete then clears the subject
    only, as the exported picture shows."""
    photo, (cx, cy, r) = pictures.make_subject_photo(road.path("subject.png"))
    road.start(photo)
    x0, y0, _, _ = road.find_picture(pictures.SUBJECT_BACKGROUND)
    road.s.click(SMART_SELECTION_TOOL)
    road.s.drag((x0 + cx - r // 2, y0 + cy), (x0 + cx + r // 2, y0 + cy), steps=20)
    road.s.require_alive("after a stroke of the Smart Selection Brush")
    road.s.key("Delete")
    # The export counts menu entries that a change enables: it waits until the subject is
    # cleared on the screen, whatever the load.
    def subject_cleared():
        shot = road.s.screenshot(road.path("screen.png"))
        return all(pictures.pixel(shot, x0 + cx + dx, y0 + cy)[2] > 120 for dx in (-r // 2, 0, r // 2))
    wait_until("the subject to be cleared on the screen", subject_cleared, timeout=60)
    exported = road.export(road.path("cleared.png"))
    inside = [(cx, cy), (cx, cy - r + 8), (cx - r + 8, cy), (cx, cy + r - 8)]
    outside = [(cx, cy - r - 12), (cx + r + 12, cy), (20, 20)]
    kept = [p for p in inside if pictures.pixel(exported, *p) == pictures.pixel(photo, *p)]
    lost = [p for p in outside if pictures.pixel(exported, *p) != pictures.pixel(photo, *p)]
    if kept or lost:
        raise RoadFailure(f"the selection missed the subject at {kept} or took the background at {lost}")


LAYERS_FLOAT_BUTTON = (1576, 765)  # the float button in the Layers tab's title, first layout
HISTOGRAM_FLOAT_BUTTON = (1577, 92)
# What a start keeps of the screen: all but the bottom field, where the Animation tab, which
# shows with an animated picture only, gives way at a start; and the right column.
KEPT_REGIONS = ("1600x760+0+0", "250x1000+1350+0")
BELOW_MENU_BAR = "1600x970+0+30"


def region_of(window):
    x, y, w, h = window.geometry()
    return f"{w}x{h}+{x}+{y}"


def settled_screen(road, name):
    """A screenshot once two in a row agree: the windows have finished laying out and drawing."""
    last = [road.s.screenshot(road.path(name + "-0.png"))]
    def settled():
        shot = road.s.screenshot(road.path(f"{name}-{len(last)}.png"))
        same = pictures.peak_and_mean_error(shot, last[-1])[1] < 0.1
        last.append(shot)
        return shot if same else None
    return wait_until(f"the screen to settle ({name})", settled, timeout=20, interval=0.3)


def wait_screen_as(road, expected, regions, what, timeout=20):
    """Waits until the screen shows what the screenshot expected showed in each region."""
    def differing():
        shot = road.s.screenshot(road.path("screen.png"))
        return [region for i, region in enumerate(regions) if pictures.peak_and_mean_error(
            pictures.crop(shot, region, road.path(f"now{i}.png")),
            pictures.crop(expected, region, road.path(f"expected{i}.png")))[1] >= 1]
    try:
        wait_until(what, lambda: not differing(), timeout=timeout)
    except RoadFailure:
        raise RoadFailure(f"{what}: the screen differs in {differing()}") from None


def restart_keeps_layout(road):
    """The Layers tab floated and the Histogram tab floated and docked again by a double click
    on its title; the program quit through the window manager and started again: the screen
    shows the same, the floating Layers window above the main window with its content. Tab
    then hides every tab and bar, the floating one too, and Tab again brings them back."""
    road.start()
    road.close_start_wizard()
    road.s.click(LAYERS_FLOAT_BUTTON)
    layers = road.s.wait_window(r"^Layers$")
    road.s.click(HISTOGRAM_FLOAT_BUTTON)
    histogram = road.s.wait_window(r"^Histogram$")
    x, y, _, _ = histogram.geometry()
    road.s.click((x + 60, y + 8), double=True)
    wait_until("the Histogram tab to dock again", lambda: not histogram.is_mapped(), timeout=10)
    place = layers.geometry()
    before = settled_screen(road, "before")
    road.main.activate()
    road.s.key("alt+F4")
    road.s.wait_program_exit()

    road.start()
    road.close_start_wizard()
    layers = road.s.wait_window(r"^Layers$")
    if layers.geometry() != place:
        raise RoadFailure(f"the Layers window came back at {layers.geometry()}, not {place}")
    wait_screen_as(road, before, KEPT_REGIONS, "the tabs as they were left, the floating Layers window on top")

    started = settled_screen(road, "started")
    road.main.activate()
    road.s.key("Tab")
    wait_until("Tab to hide the floating Layers window", lambda: not layers.is_mapped(), timeout=10)
    below_menus = settled_screen(road, "hidden")
    if pictures.spread(below_menus, BELOW_MENU_BAR) > 1:
        raise RoadFailure("Tab left tabs or bars on the screen below the menu bar")
    road.s.key("Tab")
    wait_screen_as(road, started, ("1600x1000+0+0",), "Tab again to bring back the same screen")


OPTIONS_BAR = "1000x24+0+55"  # the tool's options, which change with the tool


def menus_by_keyboard(road):
    """Alt+F opens the File menu, and a letter typed while it is open chooses the item that
    letter underlines (Batc&h...: the Batch dialog opens) instead of the tool whose shortcut
    the letter is. In the Edit menu, which underlines no B, B chooses nothing: the paintbrush,
    whose shortcut B is, is not chosen behind the menu."""
    road.start(make_plain_picture(road.path("picture.png")))
    options = pictures.crop(settled_screen(road, "start"), OPTIONS_BAR, road.path("options.png"))
    road.s.open_popup(lambda: road.s.key("alt+e"), "Alt+E to open the Edit menu")
    road.s.key("b", "Escape", "Escape")
    wait_until("the Edit menu to close", lambda: not road.s.popups(), timeout=10)
    shown = pictures.crop(settled_screen(road, "after-b"), OPTIONS_BAR, road.path("options-after.png"))
    if pictures.peak_and_mean_error(shown, options)[1] >= 1:
        raise RoadFailure("B typed in the open Edit menu chose a tool behind it")
    road.s.open_popup(lambda: road.s.key("alt+f"), "Alt+F to open the File menu")
    road.s.key("h")
    road.close_dialog(road.wait_dialog(r"^Batch$"), "Escape")
    if road.s.popups():
        raise RoadFailure("the File menu stayed open after its item was chosen by its letter")


MENU_REDRAWN_WITHIN = 0.5  # seconds for the window under a closed menu to be drawn again


def menu_gone_before_work(road):
    """Layers > New Adjustment Layer > Hue/Saturation on a large photo: the menus are off the
    screen as soon as the item is chosen, not drawn on while the new layer is made."""
    road.start(pictures.make_photo(road.path("photo.jpg"), 6000, 4000))
    road.s.open_popup(lambda: road.s.click((LAYERS, 10)), "the Layers menu to open")
    road.s.key("Down", "Down")
    road.s.open_popup(lambda: road.s.key("Right"), "the New Adjustment Layer menu to open")
    road.s.run(["xdotool", "key", "--delay", "100", *["Down"] * 4])
    shot = road.s.screenshot(road.path("menus.png"))
    menus = [region_of(Window(road.s, wid)) for wid in road.s.popups()]
    drawn = [pictures.crop(shot, region, road.path(f"menu{i}.png")) for i, region in enumerate(menus)]
    road.s.key("Return")
    wait_until("the menus to close", lambda: not road.s.popups(), timeout=10)
    closed = time.monotonic()
    while True:
        shot = road.s.screenshot(road.path("after.png"))
        still = [region for i, region in enumerate(menus) if pictures.peak_and_mean_error(
            pictures.crop(shot, region, road.path(f"after{i}.png")), drawn[i])[1] < 8]
        if not still:
            return
        if time.monotonic() - closed > MENU_REDRAWN_WITHIN:
            raise RoadFailure(f"the menus' pictures stayed on the screen at {still} "
                              f"{time.monotonic() - closed:.1f} s after the item was chosen")


def print_without_queue(road):
    """File > Print (Ctrl+P) on a machine with no printer queue (the print server it names does
    not answer): the Print Studio opens, where printing to a PDF file needs no queue."""
    road.s.env["CUPS_SERVER"] = "127.0.0.1:9"  # nothing listens there
    road.start(make_plain_picture(road.path("picture.png")))
    road.s.key("ctrl+p")
    def studio_or_refusal():
        refusal = road.s.windows(r"^Lumvex$")
        if refusal:
            raise RoadFailure("File > Print gave a message box instead of the Print Studio")
        return road.s.windows(r"^Print Studio$")
    wait_until("the Print Studio", studio_or_refusal, timeout=60)


def batch_to_png(road):
    """File > Batch: five JPEGs of a folder to PNG in a folder that does not exist yet; five PNGs
    of the same pictures come out, and the JPEGs stay as they were."""
    source, destination = road.path("jpegs"), road.path("pngs")
    os.makedirs(source)
    names = [f"photo{i}" for i in range(1, 6)]
    for seed, name in enumerate(names, 1):
        pictures.make_photo(os.path.join(source, name + ".jpg"), 320, 240, seed=seed)
    originals = {name: open(os.path.join(source, name + ".jpg"), "rb").read() for name in names}
    road.start(make_plain_picture(road.path("picture.png")))
    road.s.menu(FILE, 14)  # Batch..., with an unchanged picture open (Revert is disabled)
    batch = road.wait_dialog(r"^Batch$")
    road.type_into(batch.at(236 / 455, 21 / 525), source)
    road.type_into(batch.at(236 / 455, 53 / 525), destination)
    road.s.click(batch.at(20 / 455, 214 / 525))  # Change File Type, Portable Network Graphics
    road.s.click(batch.at(303 / 455, 501 / 525))  # OK
    first = os.path.join(destination, names[0] + ".png")
    def started():
        if road.s.windows(r"^Lumvex$"):
            raise RoadFailure("the batch answered OK with a message box instead of converting")
        return os.path.exists(first)
    wait_until("the first PNG", started, timeout=60)
    for name in names:
        made = road.s.wait_file(os.path.join(destination, name + ".png"), timeout=60)
        if not pictures.file_type(made).startswith("PNG image data"):
            raise RoadFailure(f"{name}.png is not a PNG: {pictures.file_type(made)}")
        pictures.require_close(made, os.path.join(source, name + ".jpg"), peak=2, mean=0.5, what=f"{name}.png")
    changed = [name for name in names if open(os.path.join(source, name + ".jpg"), "rb").read() != originals[name]]
    if changed or sorted(os.listdir(source)) != sorted(n + ".jpg" for n in names):
        raise RoadFailure(f"the batch changed the source folder: {changed or os.listdir(source)}")


def open_cutout_studio(road, height):
    """Edit > Cutout Studio... (the eighth entry the keys reach while nothing is selected): the
    studio and a function from picture to screen points of the picture it shows, scaled to fit,
    whose ground is SUBJECT_BACKGROUND and whose height is height."""
    road.s.menu(EDIT, 8)
    studio = road.wait_dialog(r"^Cutout Studio$")
    x, y, _, _ = studio.geometry()
    def shown():
        inside = pictures.crop(road.s.screenshot(road.path("screen.png")), region_of(studio), road.path("studio.png"))
        return pictures.find_picture(inside, pictures.SUBJECT_BACKGROUND)
    x0, y0, _, y1 = wait_until("the picture in the Cutout Studio", shown, timeout=15)
    scale = (y1 - y0 + 1) / height
    return studio, lambda px, py: (x + x0 + round(px * scale), y + y0 + round(py * scale))


def cutout_studio(road):
    """Edit > Cutout Studio... on a photo with a clear subject. A Keep stroke and Cancel change
    nothing. A Keep stroke over the subject and a Drop stroke on the ground, OK: the exported
    PNG has the subject opaque, as it was, and the ground transparent."""
    made, (cx, cy, r) = pictures.make_subject_photo(road.path("subject16.png"))
    photo = road.path("subject.png")
    pictures.magick(made, "-depth", "8", photo)  # the studio cuts layers of 8 bits a channel
    road.start(photo)
    road.find_picture(pictures.SUBJECT_BACKGROUND)
    _, height = pictures.size(photo)
    keep_stroke = ((cx - r // 2, cy), (cx + r // 2, cy))

    studio, at = open_cutout_studio(road, height)
    road.s.drag(at(*keep_stroke[0]), at(*keep_stroke[1]), steps=20)
    road.close_dialog(studio, "Escape")  # Cancel
    unchanged = road.export(road.path("after-cancel.png"), changed=False)
    pictures.require_close(unchanged, photo, peak=0, mean=0, what="the picture after Cancel")

    studio, at = open_cutout_studio(road, height)
    road.s.drag(at(*keep_stroke[0]), at(*keep_stroke[1]), steps=20)
    # The cut runs when the stroke ends: the ground turns to the checkerboard.
    def ground_shown_cut():
        shown = pictures.pixel(road.s.screenshot(road.path("screen.png")), *at(60, 60))
        return shown != pictures.SUBJECT_BACKGROUND
    wait_until("the cut after the Keep stroke", ground_shown_cut, timeout=30)
    road.s.key("alt+d")  # the Drop brush: its mnemonic clicks it after the button's press animation
    time.sleep(0.5)
    road.s.drag(at(40, 40), at(40, height - 40), steps=20)
    road.close_dialog(studio, "Return")  # OK
    exported = road.export(road.path("cutout.png"))  # File > Export of a changed picture
    subject = [(cx, cy), (cx, cy - r + 8), (cx - r + 8, cy), (cx + r - 8, cy), (cx, cy + r - 8)]
    ground = [(20, 20), (cx, cy - r - 12), (cx + r + 12, cy), (cx - r - 12, cy), (780, 480)]
    faults = [f"subject {p} has opacity {pictures.alpha(exported, *p)}" for p in subject if pictures.alpha(exported, *p) != 255]
    faults += [f"subject {p} is {pictures.pixel(exported, *p)}, was {pictures.pixel(photo, *p)}" for p in subject
               if any(abs(a - b) > 1 for a, b in zip(pictures.pixel(exported, *p), pictures.pixel(photo, *p)))]
    faults += [f"ground {p} has opacity {pictures.alpha(exported, *p)}" for p in ground if pictures.alpha(exported, *p) != 0]
    if faults:
        raise RoadFailure("the cut-out is wrong: " + "; ".join(faults))


HDR_SOURCES_DIALOG = (330, 190)
HDR_FIRST_ROW, HDR_ROW_HEIGHT = 37, 14  # the source list's rows, in pixels of the client area


# Wider than the HDR Merge progress windows, narrower than the merge window.
HDR_PROGRESS_WIDTH = 500


def hdr_merge(road, brackets, stops, align, save_intermediate, timeout=180):
    """File > HDR Merge: the brackets added through the file dialog, each one's exposure typed
    in stops, Align images as asked, OK; in "HDR Merge" OK once the merge is shown, and the
    question whether to save the intermediate picture answered (Yes: as merged.exr). Waits for
    the merged picture's document, a new untitled one; timeout bounds each of the merge's waits."""
    s = road.s
    s.menu(FILE, 13)  # HDR Merge..., with an unchanged picture open
    sources = road.wait_dialog(r"^HDR Source Files$")
    s.click(sources.at_dialog_units(HDR_SOURCES_DIALOG, 32, 162))  # Add
    road.wait_dialog(r"^Open")
    road.retype(os.path.dirname(brackets[0]))
    s.key("Return")  # into the folder
    road.choose_file(r"^Open", " ".join(f'"{os.path.basename(path)}"' for path in brackets))
    road.wait_dialog(r"^HDR Source Files$")
    _, _, width, height = sources.geometry()
    for row, stop in enumerate(stops):
        s.click(sources.at(50 / width, (HDR_FIRST_ROW + row * HDR_ROW_HEIGHT) / height))
        s.click(sources.at_dialog_units(HDR_SOURCES_DIALOG, 152, 162))  # Edit Exposure
        exposure = road.wait_dialog(r"^Exposure for ")
        s.type(str(stop))
        road.close_dialog(exposure, "Return")
    align_box = sources.at_dialog_units(HDR_SOURCES_DIALOG, 202, 123)
    if not align:
        s.click(align_box)  # on by default
    s.click(sources.at_dialog_units(HDR_SOURCES_DIALOG, 244, 176))  # OK
    def merge_or_message():
        message = s.windows(r"^Lumvex$")
        if message:
            raise RoadFailure("the program answered the sources' OK with a message box instead of merging")
        return s.windows(r"^HDR Merge$")
    wait_until("the HDR Merge window", merge_or_message, timeout)
    # The merge window (the aligning progress window has its name too, and is smaller): its OK,
    # whose right and bottom edges keep their distance to the window's, is enabled once the
    # first merge is shown; clicked until the question comes.
    def question():
        merge = max(s.windows(r"^HDR Merge$"), key=lambda w: w.area(), default=None)
        try:
            x, y, width, height = merge.geometry() if merge else (0, 0, 0, 0)
        except RoadFailure:
            return None  # the window closed between the search and the look
        if width < HDR_PROGRESS_WIDTH:
            return None  # between the aligning progress window and the merge window
        s.click((x + width - 246, y + height - 25))
        try:
            return wait_until("the question", lambda: s.windows(r"^Lumvex$"), timeout=2)
        except RoadFailure:
            return None
    asked = wait_until("the question whether to save the intermediate picture", question, timeout)[-1]
    s.key("y" if save_intermediate else "n")
    s.wait_window_gone(asked)
    if save_intermediate:
        intermediate = road.path("merged.exr")
        road.choose_file(r"^Save As$", intermediate)
        s.wait_file(intermediate, timeout)
    def new_document():
        if s.windows(r"^Lumvex$"):
            raise RoadFailure("the merge ended in a message box instead of a document")
        return s.windows(r"^Lumivex - \[Untitled")
    wait_until("the merged picture's document", new_document, timeout)


def hdr_merge_opens(road, width=640, height=400, timeout=180):
    """File > HDR Merge of three exposures of a scene seven stops wide (-2, 0 and +2 stops,
    typed): saving the intermediate picture (aligned) and not saving it (not aligned) both
    open the merged picture as a document, which keeps detail in the shadows and highlights.
    The program's peak memory after each merge goes to memory.txt in the road's folder."""
    stops = (-2, 0, 2)
    brackets = pictures.make_brackets(road.files, width, height, stops)
    road.start(make_plain_picture(road.path("picture.png")))
    for save, align in ((True, True), (False, False)):
        started = time.monotonic()
        hdr_merge(road, brackets, stops, align, save, timeout)
        with open(road.path("memory.txt"), "a") as out:
            out.write(f"{'saved' if save else 'unsaved'}: merged in {time.monotonic() - started:.0f} s, "
                      f"peak {road.s.peak_memory_mb()} MB\n")
        merged = road.export(road.path(f"merged-{'saved' if save else 'unsaved'}.png"), timeout=timeout)
        if pictures.size(merged) != (width, height):
            raise RoadFailure(f"the merged picture is {pictures.size(merged)}, not {width} x {height}")
        # The shadows (left) and the highlights (right, white in the middle exposure) keep
        # their chequered detail.
        strip = f"{width // 16}x{height - 20}"
        for name, geometry in (("shadows", f"{strip}+10+10"), ("highlights", f"{strip}+{width - 10 - width // 16}+10")):
            mean, deviation = pictures.mean_and_deviation(merged, geometry)
            if not (8 < mean < 247 and deviation > 3):
                raise RoadFailure(f"the merged picture's {name} are flat: mean {mean:.0f}, deviation {deviation:.1f}")
        road.s.key("ctrl+w")
        question = road.wait_dialog(r"^Lumvex$")
        road.s.click(question.at(0.50, 0.71))  # No: the merged picture is not kept
        road.s.wait_window_gone(question)


def hdr_merge_24_megapixels(road):
    """The HDR merge road on brackets of 6000 x 4000 pixels, as a camera takes them."""
    hdr_merge_opens(road, 6000, 4000, timeout=900)


def photo_workspace_undo(road):
    """Effects > Quenvel, the photo workspace: two faders of the Lighting panel moved, OK; the
    picture on the screen changes, and one Undo brings back exactly the picture before."""
    road.start(make_plain_picture(road.path("picture.png")))
    x0, y0, x1, y1 = road.find_picture(BLUE)
    region = f"{x1 - x0 - 8}x{y1 - y0 - 8}+{x0 + 4}+{y0 + 4}"
    shown_before = pictures.crop(road.s.screenshot(road.path("screen.png")), region, road.path("before.png"))
    road.s.menu(EFFECTS, 1)  # Quenvel...
    workspace = road.wait_dialog(r"^Quenvel$", timeout=60)
    for fader_y in (388, 413):  # Exposure and Brightness
        handle = workspace.at(896 / 1036, fader_y / 700)
        road.s.drag(handle, (handle[0] + 40, handle[1]))
    road.s.click(workspace.at(888 / 1036, 678 / 700))  # OK
    road.s.wait_window_gone(workspace, timeout=60)

    def screen_error():
        shown = pictures.crop(road.s.screenshot(road.path("screen.png")), region, road.path("shown.png"))
        return pictures.peak_and_mean_error(shown, shown_before)[1]
    wait_until("the picture to change after OK", lambda: screen_error() > 4, timeout=30)
    road.s.key("ctrl+z")
    wait_until("one Undo to bring back the picture", lambda: screen_error() < 0.5, timeout=30)


def pad_key_selects_tool(road):
    """A tablet's pad on the desktop (a master device's XTest pointer plays it, xpad.py): the
    paintbrush paints a first stroke; the pad's fourth key, pressed while the program has the
    focus, selects its default tool, the Magic Wand, so a second stroke paints nothing. The
    export shows the first stroke and not the second."""
    xpad.add_pad(road.s.env["DISPLAY"])
    original = make_plain_picture(road.path("picture.png"))
    road.start(original)
    x0, y0, _, _ = road.find_picture(BLUE)
    road.s.key("b")  # the paintbrush, black by default
    road.s.drag((x0 + 60, y0 + 40), (x0 + 340, y0 + 40), steps=20)
    xpad.press_key(road.s.env["DISPLAY"], 8)  # buttons 4 to 7 scroll: 8 is the fourth key
    time.sleep(1)  # the pad's events reach the program on a connection of their own
    road.s.drag((x0 + 60, y0 + 260), (x0 + 340, y0 + 260), steps=20)
    exported = road.export(road.path("exported.png"))
    if max(pictures.pixel(exported, 200, 40)) > 60:
        raise RoadFailure(f"the paintbrush's stroke is missing: {pictures.pixel(exported, 200, 40)}")
    got, wanted = pictures.pixel(exported, 200, 260), pictures.pixel(original, 200, 260)
    if any(abs(a - b) > 2 for a, b in zip(got, wanted)):
        raise RoadFailure(f"after the pad's key the stroke painted {got} over {wanted}: the key selected no tool")


EFFECTS_DIALOG = (383, 246)
EFFECTS_ANSWER_WITHIN = 1.5  # seconds for a typed digit to show in the Layer Effects dialog


def effects_dialog_answers(road):
    """Layers > Layer Effects > Layer Effects... on a layer over a 3000 x 1886 photo: the Drop
    Shadow's distance typed digit by digit. The preview of the first digit is composed while the
    second is typed: the box shows both at once, and OK leaves the shadow on the layer."""
    road.start(pictures.make_photo(road.path("photo.jpg"), 3000, 1886))
    road.s.key("ctrl+a", "ctrl+c", "ctrl+l", "ctrl+d")  # the picture again, as a new layer
    road.s.wait_window(r"^Lumivex - \[photo.jpg\*?")
    road.s.menu(LAYERS, 15, ">", 0)
    dialog = road.wait_dialog(r"^Layer Effects$")
    road.s.click(dialog.at_dialog_units(EFFECTS_DIALOG, 60, 26))  # Drop Shadow, first in the list
    time.sleep(1)
    road.type_into(dialog.at_dialog_units(EFFECTS_DIALOG, 270, 70), "4")  # Distance
    time.sleep(1)  # past the pause after which the preview of 4 starts
    road.s.type("5")
    typed = time.monotonic()
    shown = road.s.copy_field()
    answered = time.monotonic() - typed
    if shown != "45":
        raise RoadFailure(f"the Distance box shows {shown!r} after 4 and 5 were typed")
    if answered > EFFECTS_ANSWER_WITHIN:
        raise RoadFailure(f"the Distance box answered {answered:.1f} s after the digit was typed")
    road.close_dialog(dialog, "Return")


BRIGHTNESS_FIELD = (1555, 285)  # the Brightness box of the Adjustments tab's Brightness/Contrast page
BRIGHTNESS_FIELD_AREA = "56x20+1528+275"
ADJUSTMENT_ANSWER_WITHIN = 1.5  # seconds for a typed digit to show in the Adjustments tab


def adjustments_tab_answers(road):
    """Layers > New Adjustment Layer > Brightness/Contrast on a 24-megapixel photo, then the
    Brightness typed in the Adjustments tab digit by digit: each digit changes the layer at once,
    and the box shows it at once too, not after the picture and its histogram are worked out."""
    road.start(pictures.make_photo(road.path("photo.jpg"), 6000, 4000))
    road.s.open_popup(lambda: road.s.click((LAYERS, 10)), "the Layers menu to open")
    road.s.key("Down", "Down")
    road.s.open_popup(lambda: road.s.key("Right"), "the New Adjustment Layer menu to open")
    road.s.key("Down", "Down", "Down", "Return")  # Brightness/Contrast
    time.sleep(3)  # the layer made and its page shown
    road.type_into(BRIGHTNESS_FIELD, "4")
    for digit in "56":
        time.sleep(2)  # past the work of the digit before
        before = road.s.screenshot_area(BRIGHTNESS_FIELD_AREA, road.path("before.png"))
        road.s.type(digit)
        typed = time.monotonic()
        while pictures.peak_and_mean_error(
                road.s.screenshot_area(BRIGHTNESS_FIELD_AREA, road.path("after.png")), before)[0] == 0:
            if time.monotonic() - typed > ADJUSTMENT_ANSWER_WITHIN:
                raise RoadFailure(f"the Brightness box did not show the typed {digit} within "
                                  f"{ADJUSTMENT_ANSWER_WITHIN} s")


EXPORT_DIALOG_WITHIN = 3.0  # seconds from File > Export to the Export Optimizer on the screen
EXPORT_CANCEL_WITHIN = 1.5  # seconds from Cancel to the Export Optimizer gone
PNG_FILTER = "{1B7CFAF4-713F-473C-BBCD-6137425FAEAF}"


def returning_exporter_profile(session):
    """A profile whose last export was a PNG from the Export Optimizer with one pane, as a user
    who has exported before has."""
    folder = os.path.join(session.env["XDG_CONFIG_HOME"], "Ondix", "Lumivex", "16.0")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "settings.xml"), "w") as settings:
        settings.write(f"""<?xml version="1.0" encoding="UTF-8"?>
<registry>
  <key name="Export Preview 0">
    <value name="Compression" type="dword">6</value>
    <value name="Format" type="string">{PNG_FILTER}</value>
  </key>
  <key name="Import/Export">
    <value name="LastGraphicExport" type="string">{PNG_FILTER}</value>
  </key>
  <key name="Misc">
    <value name="Export Optimizer Previews" type="dword">1</value>
  </key>
</registry>
""")


def export_dialog_answers(road):
    """File > Export on a 24-megapixel photo by a user who has exported before: the Export
    Optimizer shows within a few seconds, before the picture's file size is worked out. Export
    pressed while the size is still being worked out leaves the window answering: Cancel closes
    it at once and nothing is asked or written. Shown again, Export writes the photo's pixels as
    a PNG."""
    returning_exporter_profile(road.s)
    photo = pictures.make_photo(road.path("photo.jpg"), 6000, 4000)
    road.start(photo)
    road.s.wait_window(r"^Lumivex - \[photo.jpg")

    def show_optimizer():
        road.file_menu("Export", changed=False)
        chosen = time.monotonic()
        optimizer = road.wait_dialog(r"^Export Optimizer$", timeout=120)
        shown = time.monotonic() - chosen
        if shown > EXPORT_DIALOG_WITHIN:
            raise RoadFailure(f"the Export Optimizer showed {shown:.1f} s after File > Export; "
                              f"allowed {EXPORT_DIALOG_WITHIN} s")
        return optimizer

    optimizer = show_optimizer()
    road.s.key("Return")  # Export, while the picture still encodes
    cancelled = time.monotonic()
    road.close_dialog(optimizer, "Escape")
    gone = time.monotonic() - cancelled
    if gone > EXPORT_CANCEL_WITHIN:
        raise RoadFailure(f"the Export Optimizer closed {gone:.1f} s after Cancel; allowed {EXPORT_CANCEL_WITHIN} s")
    time.sleep(1)
    if road.s.windows(r"^Export$"):
        raise RoadFailure("Cancel after Export went on to ask where to export")

    exported = road.path("exported.png")
    road.close_dialog(show_optimizer(), "Return")
    road.choose_file(r"^Export$", exported)
    road.s.wait_file(exported, timeout=180)
    pictures.require_close(exported, photo, 3, 0.5, "the exported PNG against the photo")


ROADS = {
    "photo-adjust": photo_adjust_blur_export,
    "file-dialog-keys": keys_in_file_dialogs,
    "close-unsaved": close_unsaved,
    "mask-paint": mask_paint,
    "layered-save": layered_save_reopen,
    "text-type": text_typed_shows,
    "smart-selection": smart_selection_stroke,
    "restart-layout": restart_keeps_layout,
    "menu-keys": menus_by_keyboard,
    "menu-closes-first": menu_gone_before_work,
    "print-no-queue": print_without_queue,
    "batch-png": batch_to_png,
    "photo-workspace": photo_workspace_undo,
    "pad-key": pad_key_selects_tool,
    "cutout-studio": cutout_studio,
    "effects-answer": effects_dialog_answers,
    "adjustments-answer": adjustments_tab_answers,
    "hdr-merge": hdr_merge_opens,
    "export-answer": export_dialog_answers,
}

# Roads too long for every check (minutes each), played only when named.
NAMED_ONLY_ROADS = {
    "hdr-merge-24mp": hdr_merge_24_megapixels,
}
