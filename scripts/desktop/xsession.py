"""A private X desktop for one road: Xvfb on a display it picks itself, openbox, a profile of
its own, the program started in it, and input played through the X server (XTEST via xdotool).

Every wait polls what the X server shows (window names, mapped windows, files) until a
deadline; a road fails with the reason when the deadline passes.
"""
import os
import re
import shutil
import signal
import subprocess
import time

SCREEN = (1600, 1000)


class RoadFailure(Exception):
    """A road's check that did not hold; the message says what the user would have seen."""


def wait_until(what, probe, timeout=30.0, interval=0.2):
    """Calls probe until it returns something true and returns that; RoadFailure after timeout."""
    deadline = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > deadline:
            raise RoadFailure(f"timed out after {timeout:.0f} s waiting for {what}")
        time.sleep(interval)


class Window:
    """A top-level X window and its client area's place on the screen."""

    def __init__(self, session, wid):
        self.session, self.wid = session, wid

    @property
    def name(self):
        return self.session.run(["xdotool", "getwindowname", self.wid], check=False).strip()

    def geometry(self):
        """(x, y, width, height) of the client area in screen pixels."""
        info = self.session.run(["xwininfo", "-id", self.wid])
        field = lambda label: int(re.search(label + r":\s+(-?\d+)", info).group(1))
        return field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"), field("Height")

    def area(self):
        """The client area's pixels; 0 for a window that has gone."""
        info = self.session.run(["xwininfo", "-id", self.wid], check=False)
        sizes = re.findall(r"(?:Width|Height):\s+(\d+)", info)
        return int(sizes[0]) * int(sizes[1]) if len(sizes) == 2 else 0

    def at(self, fx, fy):
        """The screen point at fractions (fx, fy) of the client area."""
        x, y, w, h = self.geometry()
        return x + int(fx * w), y + int(fy * h)

    def at_dialog_units(self, template_size, dx, dy):
        """The screen point of dialog units (dx, dy) in a dialog whose template is template_size
        units: the client area spans the template, so units scale by its size."""
        x, y, w, h = self.geometry()
        return x + round(dx * w / template_size[0]), y + round(dy * h / template_size[1])

    def activate(self):
        self.session.run(["xdotool", "windowactivate", "--sync", self.wid], check=False)

    def is_mapped(self):
        return "IsViewable" in self.session.run(["xwininfo", "-id", self.wid], check=False)


class Session:
    """Xvfb, openbox and a private profile (HOME and XDG folders) in a work folder."""

    def __init__(self, work):
        self.work = work
        self.home = os.path.join(work, "home")
        self.env = dict(os.environ)
        for key in [k for k in self.env if k.startswith(("XDG_", "DBUS_", "QT_", "WAYLAND_"))]:
            del self.env[key]
        self.env.update({
            "HOME": self.home,
            "XDG_CONFIG_HOME": os.path.join(self.home, ".config"),
            "XDG_DATA_HOME": os.path.join(self.home, ".local/share"),
            "XDG_CACHE_HOME": os.path.join(self.home, ".cache"),
            "XDG_RUNTIME_DIR": os.path.join(work, "runtime"),
            "QT_QPA_PLATFORM": "xcb",
            "LANG": "C.UTF-8",
        })
        for folder in ("XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"):
            os.makedirs(self.env[folder], exist_ok=True)
        os.chmod(self.env["XDG_RUNTIME_DIR"], 0o700)
        self.processes = []
        self.program = None

    # --- the desktop -----------------------------------------------------------------------
    def start(self):
        read_end, write_end = os.pipe()
        xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{SCREEN[0]}x{SCREEN[1]}x24", "-nolisten", "tcp"],
            pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=self._log("xvfb"))
        os.close(write_end)
        self.processes.append(xvfb)
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        if not number:
            raise RoadFailure("Xvfb did not start")
        self.env["DISPLAY"] = ":" + number
        wm = subprocess.Popen(["openbox", "--sm-disable"], env=self.env,
                              stdout=subprocess.DEVNULL, stderr=self._log("openbox"))
        self.processes.append(wm)
        wait_until("the window manager", lambda: "_NET_SUPPORTING_WM_CHECK(WINDOW)" in
                   self.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], check=False))
        return self

    def stop(self):
        self.stop_program()
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        self.processes.clear()

    def _log(self, name):
        return open(os.path.join(self.work, name + ".log"), "ab")

    def run(self, argv, check=True, timeout=60):
        result = subprocess.run(argv, env=self.env, capture_output=True, text=True, timeout=timeout)
        if check and result.returncode != 0:
            raise RoadFailure(f"{' '.join(argv)} failed: {result.stderr.strip()}")
        return result.stdout

    # --- the program -------------------------------------------------------------------------
    def start_program(self, binary, *files):
        """Starts the program with files (or none) and waits for its main window."""
        self.program = subprocess.Popen([binary, *files], env=self.env, cwd=self.home,
                                        stdout=self._log("program"), stderr=subprocess.STDOUT)
        self.processes.append(self.program)
        return self.wait_window(r"^Lumivex", timeout=120)

    def program_alive(self):
        return self.program is not None and self.program.poll() is None

    def require_alive(self, after):
        if not self.program_alive():
            raise RoadFailure(f"the program ended (exit {self.program.returncode}) {after}")

    def wait_program_exit(self, timeout=30):
        wait_until("the program to end", lambda: not self.program_alive(), timeout)
        return self.program.returncode

    def peak_memory_mb(self):
        """The program's peak resident memory so far (VmHWM), in MB; 0 once it has ended."""
        try:
            with open(f"/proc/{self.program.pid}/status") as status:
                return next(int(line.split()[1]) // 1024 for line in status if line.startswith("VmHWM:"))
        except (OSError, StopIteration):
            return 0

    def stop_program(self):
        if self.program_alive():
            self.program.send_signal(signal.SIGTERM)
            try:
                self.program.wait(10)
            except subprocess.TimeoutExpired:
                self.program.kill()
                self.program.wait()

    # --- windows -----------------------------------------------------------------------------
    def windows(self, pattern):
        """The program's visible top-level windows whose name matches pattern."""
        out = self.run(["xdotool", "search", "--onlyvisible", "--name", pattern], check=False)
        return [Window(self, wid) for wid in out.split()]

    def wait_window(self, pattern, timeout=30):
        """The visible window whose name matches pattern, once the window manager shows it."""
        def probe():
            self.require_alive(f"while waiting for a window named /{pattern}/")
            found = self.windows(pattern)
            return found[-1] if found else None
        return wait_until(f"a window named /{pattern}/", probe, timeout)

    def wait_window_gone(self, window, timeout=30):
        wait_until(f"the window '{window.name}' to close", lambda: not window.is_mapped(), timeout)

    def active_window(self):
        wid = self.run(["xdotool", "getactivewindow"], check=False).strip()
        return Window(self, wid) if wid else None

    def wait_active(self, pattern, timeout=30):
        """Waits until the window with the keyboard focus has a name matching pattern."""
        def probe():
            self.require_alive(f"while waiting for /{pattern}/ to take the focus")
            window = self.active_window()
            return window if window and re.search(pattern, window.name) else None
        return wait_until(f"a focused window named /{pattern}/", probe, timeout)

    # --- input through the X server ----------------------------------------------------------
    def key(self, *keys):
        """Presses key combinations in turn, as xdotool names them (ctrl+a, Escape, alt+f)."""
        for combo in keys:
            self.run(["xdotool", "key", "--clearmodifiers", combo])
            time.sleep(0.05)

    def type(self, text):
        self.run(["xdotool", "type", "--delay", "20", "--", text])

    def click(self, point, button=1, double=False):
        self.run(["xdotool", "mousemove", "--sync", str(point[0]), str(point[1])])
        self.run(["xdotool", "click", "--repeat", "2" if double else "1", str(button)])

    def drag(self, start, end, steps=12):
        """Presses at start, moves in steps to end and releases, as a hand does."""
        self.run(["xdotool", "mousemove", "--sync", str(start[0]), str(start[1]), "mousedown", "1"])
        for i in range(1, steps + 1):
            x = start[0] + (end[0] - start[0]) * i // steps
            y = start[1] + (end[1] - start[1]) * i // steps
            self.run(["xdotool", "mousemove", "--sync", str(x), str(y)])
            time.sleep(0.02)
        self.run(["xdotool", "mouseup", "1"])

    def popups(self):
        """The program's open popup menus (override-redirect windows of its class)."""
        tree = self.run(["xwininfo", "-root", "-children"], check=False)
        ids = re.findall(r"^\s*(0x[0-9a-f]+) \"Lumvex\": \(\"Lumvex\" \"Lumvex\"\)", tree, re.M)
        def shown_popup(wid):
            info = self.run(["xwininfo", "-id", wid], check=False)
            return "Override Redirect State: yes" in info and "IsViewable" in info
        return [wid for wid in ids if shown_popup(wid)]

    def open_popup(self, action, what):
        """Runs action (a click or a key) and waits until one more popup menu shows."""
        before = len(self.popups())
        action()
        wait_until(what, lambda: len(self.popups()) > before, timeout=15)
        time.sleep(0.3)  # the menu fills its lists and item states as it shows

    def menu(self, title_x, *steps):
        """Chooses a menu item: clicks the menu bar title at title_x, then for each step presses
        Down that many times (an int) or opens the submenu (">"), and Return."""
        self.open_popup(lambda: self.click((title_x, 10)), "the menu to open")
        for step in steps:
            if step == ">":
                self.open_popup(lambda: self.key("Right"), "the submenu to open")
            elif step:
                self.run(["xdotool", "key", "--delay", "100", *["Down"] * step])
        self.key("Return")

    def copy_field(self):
        """The text of the focused field, selected by Home/Shift+End and copied to the clipboard."""
        # Empties the clipboard first (xclip stays behind to own it, so no pipes are kept).
        subprocess.run(["xclip", "-selection", "clipboard", "-i", "/dev/null"], env=self.env,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.key("End", "shift+Home", "ctrl+c")
        return wait_until("the clipboard", lambda: self.run(
            ["xclip", "-selection", "clipboard", "-o"], check=False).strip(), timeout=5)

    def screenshot(self, path):
        self.run(["import", "-window", "root", path], check=False)
        return path

    def screenshot_area(self, geometry, path):
        """A screenshot of the screen's area given as WxH+X+Y."""
        self.run(["import", "-window", "root", "-crop", geometry, "+repage", path], check=False)
        return path

    def wait_file(self, path, timeout=60):
        """Waits until path exists and has stopped growing (the program finished writing it)."""
        last = [-1]
        def probe():
            size = os.path.getsize(path) if os.path.exists(path) else -1
            done = size > 0 and size == last[0]
            last[0] = size
            return done
        wait_until(f"the file {os.path.basename(path)}", probe, timeout, interval=0.5)
        return path


def new_work_folder(root, name):
    path = os.path.join(root, name)
    shutil.rmtree(path, ignore_errors=True)
    os.makedirs(path)
    return path
