#!/usr/bin/env bash
# The HDR file writers and readers beside OpenCV on one 4000 x 3000 float picture: Radiance and
# OpenEXR, each written and read by hdr_files (A) and by cv2.imwrite / cv2.imread (B) in turn,
# and the ratio of their CPU times.
#
#   bench/compare_hdr_files.sh [build folder] [pairs]     (defaults: build, 3)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
pairs=${2:-3}
files="$build/bench/hdr_files"
if [ ! -x "$files" ]; then
  echo "Build the benchmark first: cmake --build $build --target hdr_files" >&2
  exit 1
fi
"$here/install_peers.sh" python3-opencv
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
"$files" make "$folder"

for step in write-hdr read-hdr write-exr read-exr; do
  echo "== $step (A: ours, B: OpenCV), 4000 x 3000 =="
  /usr/bin/python3 "$here/paired_cpu.py" --runs "$pairs" --label-a "ours: $step" --label-b "OpenCV: $step" \
    -- "$files" "$step" "$folder" 1 \
    -- /usr/bin/python3 "$here/hdr_files_opencv.py" "$step" "$folder" 1
done
