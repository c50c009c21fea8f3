#!/usr/bin/env bash
# The HDR file writers and readers beside OpenCV on one 4000 x 3000 float picture: Radiance and
# OpenEXR, each written and read by hdr_files (A) and by cv2.imwrite / cv2.imread (B) in turn,
# and the ratio of their CPU times. After each pair, how far the two sides' results agree,
# relative to the values: for writing, both files as OpenCV reads them; for reading, the
# pixels each side read (ours once more, untimed).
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
"$here/install_peers.sh" python3-opencv python3-numpy
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
"$files" make "$folder"

for step in write-hdr read-hdr write-exr read-exr; do
  echo "== $step (A: ours, B: OpenCV), 4000 x 3000 =="
  /usr/bin/python3 "$here/paired_cpu.py" --runs "$pairs" --label-a "ours: $step" --label-b "OpenCV: $step" \
    -- "$files" "$step" "$folder" 1 \
    -- /usr/bin/python3 "$here/hdr_files_opencv.py" "$step" "$folder" 1
  kind=${step#*-}
  if [ "${step%-*}" = read ]; then
    "$files" "$step" "$folder" 1 --dump "$folder/read.pfm" >/dev/null
    set -- "$folder/read.pfm" "$folder/scene.$kind" "the pixels ours read"
  else
    set -- "$folder/ours.$kind" "$folder/peer.$kind" "the file ours wrote"
  fi
  OPENCV_IO_ENABLE_OPENEXR=1 /usr/bin/python3 - "$here" "$@" <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
from agree import agree_line, read_picture
ours, theirs = read_picture(sys.argv[2])[:, :, :3], read_picture(sys.argv[3])[:, :, :3]  # OpenEXR: ours writes alpha too
print(agree_line(sys.argv[4], "OpenCV", ours, theirs, relative=True))
PY
done
