"""Plays the desktop roads, each on its own X display with its own profile, and prints one
line per road. Exit status 1 when any road fails, except a road that open-faults.txt lists
with the fault of the program it still meets: that one reports OPEN and fails nothing, and
reports that it can come off the list once it passes.

    check.py BUILD_FOLDER [road ...]      (no road names: every road of ROADS; the roads of
                                          NAMED_ONLY_ROADS play only when named)
"""
import os
import sys
import time
import traceback

import roads
from xsession import RoadFailure, Session, new_work_folder


def play(name, road, build, out_root):
    """Plays one road; (passed, reason). A failure leaves a screenshot beside the road's logs."""
    session = Session(new_work_folder(out_root, name))
    try:
        try:
            session.start()
            road(roads.Road(session, os.path.join(build, "src/app/Lumvex")))
            return True, ""
        except Exception as failure:  # a fault of the driver fails the road too
            reason = str(failure) if isinstance(failure, RoadFailure) else traceback.format_exc().strip().splitlines()[-1]
            with open(os.path.join(session.work, "failure-trace.txt"), "w") as out:
                out.write(traceback.format_exc())
        if "DISPLAY" in session.env:
            session.screenshot(os.path.join(out_root, name + ".png"))
        return False, reason
    finally:
        session.stop()


def open_faults():
    """The roads listed in open-faults.txt ("road: the fault it meets"), by name."""
    listed = {}
    with open(os.path.join(os.path.dirname(__file__), "open-faults.txt")) as lines:
        for line in lines:
            if line.strip() and not line.startswith("#"):
                name, _, fault = line.partition(":")
                listed[name.strip()] = fault.strip()
    return listed


def main():
    build, wanted = os.path.abspath(sys.argv[1]), sys.argv[2:]
    known = {**roads.ROADS, **roads.NAMED_ONLY_ROADS}
    unknown = [name for name in wanted if name not in known]
    if unknown:
        print(f"unknown road(s): {', '.join(unknown)}; roads: {', '.join(known)}", file=sys.stderr)
        return 2
    out_root = os.path.join(build, "desktop-check")
    os.makedirs(out_root, exist_ok=True)
    failed = 0
    listed = open_faults()
    for name in wanted or list(roads.ROADS):
        started = time.monotonic()
        passed, reason = play(name, known[name], build, out_root)
        seconds = time.monotonic() - started
        if passed:
            note = "; it is listed in open-faults.txt and can come off the list" if name in listed else ""
            print(f"PASS {name} ({seconds:.0f} s){note}", flush=True)
            continue
        where = f"[screenshot {out_root}/{name}.png, logs {out_root}/{name}/]"
        if name in listed:
            print(f"OPEN {name} ({seconds:.0f} s): {reason} (open fault: {listed[name]}) {where}", flush=True)
        else:
            failed += 1
            print(f"FAIL {name} ({seconds:.0f} s): {reason} {where}", flush=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
