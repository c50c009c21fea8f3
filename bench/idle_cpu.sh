#!/usr/bin/env bash
# Idle CPU of the program with one document open, without and with marching ants, on Xvfb
# (idle_cpu.py). Goal: well under 1 % of a core. With `ellipse`, a large picture with an
# ellipse selected, at the fit zoom and at 100 %.
#
#   bench/idle_cpu.sh [build folder] [seconds] [ellipse]     (defaults: build, 10)
set -euo pipefail
build=${1:-build}
[ -x "$build/src/app/Lumvex" ] || { echo "No program at $build/src/app/Lumvex: build it first" >&2; exit 1; }
exec /usr/bin/python3 "$(dirname "$0")/idle_cpu.py" "$build" "${2:-10}" ${3:+"$3"}
