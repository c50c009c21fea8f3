#!/usr/bin/python3
"""Start-up time of the program on a real X server (Xvfb and openbox, scripts/desktop/xsession.py),
each run with a fresh private profile: the time from starting the process to its first window
mapped on the screen and to its main window mapped, and the process's CPU time (all threads) at
each. The windows are seen as the X server maps them (xev on the root window), not by polling.
One run that is not counted warms the file cache first. Prints every run and the medians.
Goal: first window within 0.3 s.

    start_time.py BUILD [RUNS]      (default: 10)

Pin it for figures that compare, e.g. `taskset -c 6,7 bench/start_time.py build 10`.
"""
import os
import queue
import re
import statistics
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scripts", "desktop"))
from xsession import RoadFailure, Session  # noqa: E402

MAIN_WINDOW = re.compile(r"^Lumivex")


def cpu_seconds(pid):
    """CPU time of every thread of the process so far (scheduler nanoseconds)."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as stat:
                total += int(stat.read().split()[0])
        except OSError:
            pass  # the thread ended meanwhile
    return total / 1e9


def root_events(session):
    """xev on the root window's children; a queue of (arrival time, event lines)."""
    xev = subprocess.Popen(["stdbuf", "-oL", "xev", "-root", "-event", "substructure"], env=session.env,
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    session.processes.append(xev)
    events = queue.Queue()

    def read():
        lines = []
        for line in xev.stdout:
            if line.strip():
                lines.append(line.strip())
            elif lines:
                events.put((time.monotonic(), " ".join(lines)))
                lines = []

    threading.Thread(target=read, daemon=True).start()
    time.sleep(0.3)  # xev has selected the events
    return events


def one_run(binary, work):
    """(seconds to first window, CPU then, seconds to main window, CPU then, first window's name)."""
    session = Session(work).start()
    try:
        events = root_events(session)
        started = time.monotonic()
        session.program = subprocess.Popen([binary], env=session.env, cwd=session.home,
                                           stdout=session._log("program"), stderr=subprocess.STDOUT)
        session.processes.append(session.program)
        client_of = {}  # a frame window of the window manager -> the program's window in it
        first = None
        while True:
            try:
                arrived, event = events.get(timeout=60)
            except queue.Empty:
                raise RoadFailure("no main window within 60 s")
            if event.startswith("ReparentNotify"):
                window, parent = re.search(r"window (0x[0-9a-f]+), parent (0x[0-9a-f]+)", event).groups()
                client_of[parent] = window
            elif event.startswith("MapNotify"):
                cpu = cpu_seconds(session.program.pid)
                window = re.search(r"event 0x[0-9a-f]+, window (0x[0-9a-f]+)", event).group(1)
                name = session.run(["xdotool", "getwindowname", client_of.get(window, window)], check=False).strip()
                if first is None:
                    first = (arrived - started, cpu, name)
                if MAIN_WINDOW.search(name):
                    return first[0], first[1], arrived - started, cpu, first[2]
    finally:
        session.stop()


def main():
    binary = os.path.join(os.path.abspath(sys.argv[1]), "src", "app", "Lumvex")
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 10
    results = []
    with tempfile.TemporaryDirectory(prefix="starttime.") as work:
        for run in range(runs + 1):
            folder = os.path.join(work, str(run))
            os.makedirs(folder)
            result = one_run(binary, folder)
            if run == 0:
                continue  # the warm-up
            results.append(result)
            print(f"run {run}: first window ('{result[4]}') {result[0]:.3f} s, CPU {result[1]:.3f} s; "
                  f"main window {result[2]:.3f} s, CPU {result[3]:.3f} s")
    median = lambda index: statistics.median(r[index] for r in results)
    print(f"median of {runs}: first window {median(0):.3f} s (CPU {median(1):.3f} s), "
          f"main window {median(2):.3f} s (CPU {median(3):.3f} s)")


if __name__ == "__main__":
    main()
