#!/usr/bin/python3
"""Runs two commands in turn (A B A B ...) and prints their CPU seconds and the ratio A/B.

    paired_cpu.py [--runs N] [--label-a NAME] [--label-b NAME] -- COMMAND_A -- COMMAND_B

Each command is an argument vector (no shell). A run's CPU time is what the command reports
about itself when it does: a line "cpu_seconds=<x>" (the last one counts), or Google Benchmark
JSON (--benchmark_format=json), whose first benchmark's cpu_time per iteration is taken, so
that set-up work stays out of the figure. Otherwise it is the finished process's user +
system time, process start included. The ratio is taken pair by pair, so that a machine whose
speed drifts (other work on it) still gives a meaningful figure; medians are printed, with the
spread and the load average before and after.
"""
import argparse
import json
import os
import statistics
import subprocess
import sys

UNIT_SECONDS = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}


def reported_cpu(output):
    """The CPU seconds a command printed about itself, or None."""
    text = output.strip()
    if text.startswith("{"):
        try:
            first = json.loads(text)["benchmarks"][0]
            return float(first["cpu_time"]) * UNIT_SECONDS[first["time_unit"]]
        except (ValueError, KeyError, IndexError):
            return None
    value = None
    for line in text.splitlines():
        if line.startswith("cpu_seconds="):
            value = float(line.split("=", 1)[1])
    return value


_last_children = os.times()


def usage_of_last_child():
    """User + system seconds of the children finished since the previous call."""
    global _last_children
    now = os.times()
    spent = (now.children_user - _last_children.children_user) + (now.children_system - _last_children.children_system)
    _last_children = now
    return spent


def run(command):
    """CPU seconds of one run of the command; exits when the command fails."""
    process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    output, errors = process.communicate()
    spent = usage_of_last_child()
    if process.returncode != 0:
        sys.exit(f"failed ({process.returncode}): {' '.join(command)}\n{errors}")
    reported = reported_cpu(output)
    if reported is None and "--benchmark_format=json" in command:
        sys.exit(f"no benchmark ran: {' '.join(command)}\n{output}{errors}")
    return reported if reported is not None else spent


def spread(values):
    return f"median {statistics.median(values):9.4f}  min {min(values):9.4f}  max {max(values):9.4f}"


def main():
    arguments = sys.argv[1:]
    if arguments.count("--") < 2:
        sys.exit(__doc__)
    first = arguments.index("--")
    second = arguments.index("--", first + 1)
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--label-a", default="A")
    parser.add_argument("--label-b", default="B")
    options = parser.parse_args(arguments[:first])
    command_a, command_b = arguments[first + 1:second], arguments[second + 1:]
    if not command_a or not command_b or options.runs < 1:
        sys.exit(__doc__)

    load_before = os.getloadavg()
    run(command_a)  # warm-up: page cache, lazy binding, CPU frequency
    run(command_b)
    a_times, b_times, ratios = [], [], []
    for _ in range(options.runs):
        a = run(command_a)
        b = run(command_b)
        a_times.append(a)
        b_times.append(b)
        ratios.append(a / b if b > 0 else float("inf"))
    load_after = os.getloadavg()

    width = max(len(options.label_a), len(options.label_b), len("ratio"))
    print(f"{options.label_a:<{width}}  CPU s  {spread(a_times)}")
    print(f"{options.label_b:<{width}}  CPU s  {spread(b_times)}")
    print(f"{'ratio':<{width}}  A/B    {spread(ratios)}   ({options.runs} pairs)")
    print(f"load average before {load_before[0]:.1f}, after {load_after[0]:.1f} (1 min)")


if __name__ == "__main__":
    main()
