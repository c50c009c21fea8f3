#!/usr/bin/env bash
# A fader move of the Motion Blur, Lens Flares and Oil panels on a 1600 x 1200 preview: the
# panel's whole path beside the effect's own Apply (request_panels_compare); then the motion
# blur at distance 20 beside OpenCV's filter2D with the same 21-tap line kernel, timed around
# the call, in paired rounds (motion_blur_opencv.py; goal: ours within 1.5x of filter2D).
#
#   bench/compare_motion_blur.sh [BUILD_DIR] [ROUNDS]     (defaults: build, 5)
set -euo pipefail
build=${1:-build}
rounds=${2:-5}
here=$(cd "$(dirname "$0")" && pwd)
"$here/install_peers.sh" python3-opencv python3-numpy
"$build/bench/request_panels_compare"
/usr/bin/python3 "$here/motion_blur_opencv.py" "$build/bench/request_panels_compare" "$rounds" 9
