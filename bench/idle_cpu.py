#!/usr/bin/python3
"""Idle CPU of the program on a real X server (Xvfb and openbox, scripts/desktop/xsession.py):
the program opens a 1600 x 1200 picture, settles, and its CPU time (user and system, from
/proc/PID/stat) is read over a quiet stretch; then Select All sets marching ants on it and the
stretch is read again. Prints CPU seconds per 10 s and the share of one core of each.
Goal: well under 1 % of a core, with and without the ants.

    idle_cpu.py BUILD [SECONDS]      (default: 10)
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


def main():
    build = os.path.abspath(sys.argv[1])
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 10.0
    with tempfile.TemporaryDirectory(prefix="idlecpu.") as work:
        picture = os.path.join(work, "picture.png")
        os.system(f"convert -size 1600x1200 gradient:steelblue-orange {picture}")
        session = Session(work).start()
        try:
            window = session.start_program(os.path.join(build, "src", "app", "Lumvex"), picture)
            session.wait_window(r"picture", timeout=60)
            window.activate()
            time.sleep(2)
            measure(session, seconds, "one document open, nothing happening")
            session.key("ctrl+a")
            measure(session, seconds, "the same with marching ants (Select All)")
        finally:
            session.stop()


if __name__ == "__main__":
    main()
