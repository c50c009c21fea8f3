#!/usr/bin/env bash
# The HDR tone mappers beside their peers on one 4000 x 3000 float picture that hdr_tone_map
# writes as a Radiance file: dodge and burn against pfstmo's local photographic operator (the same
# operator), the bilateral filter at radius 100 against cv2.bilateralFilter (on the picture's top
# 500 rows: the whole picture takes OpenCV about nine minutes a round), and the frameworks mapper,
# which no peer has, against luminance-hdr-cli's bilateral-based "durand" for scale only;
# each pair in turn, and the ratio of their CPU times. After the bilateral pair, how far the two
# smoothed maps' first 400 rows agree (each side run once more, untimed; levels of the map's 0..1
# range).
#
#   bench/compare_hdr_tone_map.sh [build folder] [pairs]     (defaults: build, 3)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
pairs=${2:-3}
tone="$build/bench/hdr_tone_map"
if [ ! -x "$tone" ]; then
  echo "Build the benchmark first: cmake --build $build --target hdr_tone_map" >&2
  exit 1
fi
"$here/install_peers.sh" python3-opencv python3-numpy luminance-hdr pfstools pfstmo
scene=$(mktemp --suffix=.hdr)
results=$(mktemp -d)
trap 'rm -rf "$scene" "$results"' EXIT
"$tone" write "$scene"

for pair in "frameworks durand" "dodgeburn reinhard02" "bilateral bilateral"; do
  set -- $pair
  if [ "$1" = frameworks ]; then
    echo "== frameworks (A) against durand (B), no like peer: cost only; 4000 x 3000, other local operator =="
  else
    echo "== $1 (A) against $2 (B), 4000 x $([ "$1" = bilateral ] && echo 500 || echo 3000) =="
  fi
  /usr/bin/python3 "$here/paired_cpu.py" --runs "$pairs" --label-a "ours: $1" --label-b "peer: $2" \
    -- "$tone" "$1" 1 \
    -- /usr/bin/python3 "$here/hdr_tone_map_peers.py" "$2" "$scene" 1
  if [ "$1" = bilateral ]; then
    "$tone" bilateral --dump "$results/ours.pfm"
    /usr/bin/python3 "$here/hdr_tone_map_peers.py" bilateral "$scene" --dump "$results/opencv.npy"
    /usr/bin/python3 - "$here" "$results" <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
from agree import agree_line, read_picture
ours, theirs = read_picture(sys.argv[2] + "/ours.pfm")[:400], read_picture(sys.argv[2] + "/opencv.npy")
print(agree_line("the smoothed map's first 400 rows", "OpenCV bilateralFilter", ours, theirs.reshape(ours.shape)))
PY
  elif [ "$1" = frameworks ]; then
    echo "outputs: $1 against $2: different work: different tone-mapping operators"
  fi
done
