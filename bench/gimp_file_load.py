#!/usr/bin/python3
"""Prints the CPU seconds GIMP takes to load a picture file (PSD, Paint Shop Pro, ...) in batch mode, its start-up taken away:
GIMP runs once only starting and quitting and once loading the file, and the line
"cpu_seconds=<load run - start run>" is what paired_cpu.py reads.

    gimp_file_load.py FILE HOME

HOME is GIMP's settings folder, made once beforehand, so that neither run pays for a first start.
"""
import os
import subprocess
import sys


def cpu_of(arguments, home):
    before = os.times()
    subprocess.run(arguments, check=True, env=dict(os.environ, HOME=home),
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    after = os.times()
    return (after.children_user - before.children_user) + (after.children_system - before.children_system)


def main():
    file, home = sys.argv[1], sys.argv[2]
    quit_only = ["gimp-console-2.10", "-i", "-b", "(gimp-quit 0)"]
    load = ["gimp-console-2.10", "-i", "-b",
            '(gimp-image-delete (car (gimp-file-load RUN-NONINTERACTIVE "%s" "%s")))' % (file, file),
            "-b", "(gimp-quit 0)"]
    start = cpu_of(quit_only, home)
    print("cpu_seconds=%.3f" % max(cpu_of(load, home) - start, 0.0))


if __name__ == "__main__":
    main()
