#!/usr/bin/env bash
# Motion blur at distance 20 on a 1600 x 1200 preview: the panel's whole path and the effect's
# own Apply (request_panels_compare), beside OpenCV's filter2D with the same 21-tap line kernel,
# timed around the call (goal: ours within 1.5x of filter2D).
#
#   bench/compare_motion_blur.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
"$here/install_peers.sh" python3-opencv
picture=$(mktemp /tmp/motion_blur.XXXXXX)
trap 'rm -f "$picture"' EXIT
"$build/bench/request_panels_compare" "$picture"
echo "  OpenCV filter2D, 21-tap line: $(/usr/bin/python3 "$here/motion_blur_opencv.py" "$picture" 20 9) s"
