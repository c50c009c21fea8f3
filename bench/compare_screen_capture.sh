#!/usr/bin/env bash
# A whole-desktop capture of a 3840 x 2160 X screen (Xvfb) into a new document, File > Screen
# Capture's full-screen mode in the program started offscreen, beside ImageMagick's import
# reading the root window and writing MIFF to /dev/null (import-im6.q16 -window root; its whole
# process, start-up included, as one capture of ours is timed inside a running program).
# Prints the median wall-clock seconds of each and the ratio (goal 1.5 or less).
#
#   bench/compare_screen_capture.sh [build folder] [runs]     (defaults: build, 7)
set -euo pipefail
build=${1:-build}
runs=${2:-7}
ours="$build/bench/screen_capture"
[ -x "$ours" ] || { echo "Build the benchmark first: cmake --build $build --target screen_capture" >&2; exit 1; }
"$(dirname "$0")/install_peers.sh" imagemagick xvfb
work=$(mktemp -d /tmp/screen-capture.XXXXXX)
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 3840x2160x24 -nolisten tcp >/dev/null 2>&1 &
server=$!
trap 'kill $server 2>/dev/null; wait $server 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")"
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
QT_QPA_PLATFORM=offscreen "$ours" "$runs" | tee "$work/times.txt"
python3 - "$runs" >>"$work/times.txt" <<'PY'
import subprocess, sys, time
times = []
for _ in range(int(sys.argv[1])):
    start = time.monotonic()
    subprocess.run(["import-im6.q16", "-window", "root", "miff:/dev/null"], check=True)
    times.append(time.monotonic() - start)
print(f"import_seconds={sorted(times)[len(times) // 2]:.4f}")
PY
tail -n1 "$work/times.txt"
python3 - "$work/times.txt" <<'PY'
import sys
t = dict(line.strip().split("=") for line in open(sys.argv[1]) if "=" in line)
ratio = float(t["capture_seconds"]) / float(t["import_seconds"])
print(f"whole-desktop capture, 3840 x 2160: ours / import = {ratio:.2f} (goal 1.5 or less)")
PY
echo "outputs: not comparable: import writes its capture to /dev/null and the empty Xvfb screen is one colour"
