#!/usr/bin/env bash
# Runs a benchmark driver of the running program offscreen on a 6000 x 4000 RGBA picture
# (gradient_png.py), with settings folders of the run's own.
#
#   bench/offscreen_on_picture.sh DRIVER TITLE
set -euo pipefail
driver=$1
[ -x "$driver" ] || { echo "Build the benchmark first: cmake --build <build folder> --target $(basename "$driver")" >&2; exit 1; }
"$(dirname "$0")/install_peers.sh" python3-numpy
work=$(mktemp -d "${TMPDIR:-/tmp}/$(basename "$driver").XXXXXX")
trap 'rm -rf "$work"' EXIT
/usr/bin/python3 "$(dirname "$0")/gradient_png.py" "$work/picture.png"
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
echo "== $2 =="
QT_QPA_PLATFORM=offscreen "$driver" "$work/picture.png"
