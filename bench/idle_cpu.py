#!/usr/bin/python3
"""Idle CPU of the program on a real X server (Xvfb and openbox, scripts/desktop/xsession.py):
the program opens a 1600 x 1200 picture, settles, and its CPU time (user and system, from
/proc/PID/stat) is read over a quiet stretch; then Select All sets marching ants on it and the
stretch is read again. Prints CPU seconds per 10 s and the share of one core of each.
Goal: well under 1 % of a core, with and without the ants.

With `ellipse` the picture is 3000 x 2000 with a dark ellipse over most of it, which the Magic
Wand selects; the ants are read at the fit zoom, at 100 % about the middle (the outline outside
the view, as the window first shows it) and at 100 % at the top left corner (the outline across
the view).

    idle_cpu.py BUILD [SECONDS] [ellipse]      (default: 10)
"""
import os
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scripts", "desktop"))
from xsession import Session  # noqa: E402


def cpu_seconds(pid):
    fields = open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def measure(session, seconds, what):
    time.sleep(3)  # what the last action started (a redraw, a tab's update) ends
    pid = session.program.pid
    start = cpu_seconds(pid)
    time.sleep(seconds)
    used = cpu_seconds(pid) - start
    print(f"{what}: {used * 10 / seconds:.3f} CPU-s per 10 s = {used / seconds * 100:.2f} % of a core")


def select_all(session, work, program, seconds):
    picture = os.path.join(work, "picture.png")
    os.system(f"convert -size 1600x1200 gradient:steelblue-orange {picture}")
    open_picture(session, program, picture)
    measure(session, seconds, "one document open, nothing happening")
    session.key("ctrl+a")
    measure(session, seconds, "the same with marching ants (Select All)")


def ellipse(session, work, program, seconds):
    picture = os.path.join(work, "ellipse.png")
    os.system(f"convert -size 3000x2000 xc:white -fill black -draw 'ellipse 1500,1000 1400,900 0,360' {picture}")
    window = open_picture(session, program, picture)
    measure(session, seconds, "one 3000 x 2000 document open, nothing happening")
    session.key("w")  # the Magic Wand
    session.click(window.at(0.5, 0.5))
    measure(session, seconds, "an ellipse selected, at the fit zoom")
    session.key("ctrl+alt+0")
    measure(session, seconds, "the same at 100 %, about the middle")
    session.key(*["Prior", "ctrl+Prior"] * 3)
    measure(session, seconds, "the same at 100 %, the top left corner")


def open_picture(session, program, picture):
    window = session.start_program(program, picture)
    session.wait_window(r"picture|ellipse", timeout=60)
    window.activate()
    time.sleep(2)
    return window


def main():
    build = os.path.abspath(sys.argv[1])
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 10.0
    run = ellipse if sys.argv[3:] == ["ellipse"] else select_all
    with tempfile.TemporaryDirectory(prefix="idlecpu.") as work:
        session = Session(work).start()
        try:
            run(session, work, os.path.join(build, "src", "app", "Lumvex"), seconds)
        finally:
            session.stop()


if __name__ == "__main__":
    main()
