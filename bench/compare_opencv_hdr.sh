#!/usr/bin/env bash
# The HDR merge engine beside OpenCV on three 4000 x 3000 8-bit brackets: the radiance merge
# with known curves (MergeDebevec), response-curve inference (CalibrateDebevec) and alignment
# (AlignMTB; ours fits a projective transform, AlignMTB a shift: no like peer, so that row
# compares the costs of different methods), each pair in turn, and the ratio of their CPU
# times. Each side times only the step inside its own process. After each
# pair, how far the results agree (each side once more, untimed): the radiance against OpenCV's
# and the scene's (relative differences; where every bracket is clipped no radiance is known,
# so OpenCV's row also gives the rest alone), the inferred curves against OpenCV's and the
# camera's (ln of the response), and the shift each aligner finds against the true one.
#
#   bench/compare_opencv_hdr.sh [build folder] [pairs]     (defaults: build, 3)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
pairs=${2:-3}
hdr="$build/bench/hdr_merge"
if [ ! -x "$hdr" ]; then
  echo "Build the benchmark first: cmake --build $build --target hdr_merge" >&2
  exit 1
fi
"$here/install_peers.sh" python3-opencv python3-numpy
results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT

for step in merge infer align; do
  if [ "$step" = align ]; then
    echo "== HDR align (A) against AlignMTB (B), no like peer: cost only; 3 x 4000 x 3000, projective fit against a shift =="
  else
    echo "== HDR $step, 3 x 4000 x 3000, 8 bits (A) against OpenCV (B) =="
  fi
  /usr/bin/python3 "$here/paired_cpu.py" --runs "$pairs" --label-a "ours: $step" --label-b "OpenCV: $step" \
    -- "$hdr" "$step" 1 \
    -- /usr/bin/python3 "$here/hdr_merge_opencv.py" "$step" 1
  ours="$results/ours.$([ "$step" = align ] && echo txt || echo pfm)"
  theirs="$results/opencv.$([ "$step" = align ] && echo txt || echo npy)"
  "$hdr" "$step" --dump "$ours"
  /usr/bin/python3 "$here/hdr_merge_opencv.py" "$step" --dump "$theirs"
  /usr/bin/python3 - "$here" "$step" "$ours" "$theirs" <<'PY'
import sys
import numpy as np
sys.path.insert(0, sys.argv[1])
from agree import agree_line, read_picture
from hdr_merge_opencv import bracket, radiance
step, ours, theirs = sys.argv[2:5]
if step == "merge":
    ours, theirs = read_picture(ours), read_picture(theirs)
    exact = radiance(0, 0)[:, :, ::-1].astype(np.float32)
    clipped = np.all([bracket(*b)[:, :, ::-1] >= 250 for b in ((0.25,), (1.0,), (4.0, 3, 2))], axis=0)
    print(agree_line("ours", "the scene's radiance", ours, exact, relative=True,
                     note="both merge through the sRGB curve what a gamma-2.2 camera took, unaligned"))
    print(agree_line("OpenCV", "the scene's radiance", theirs, exact, relative=True))
    print(agree_line("ours", "OpenCV MergeDebevec", ours, theirs, relative=True))
    print(agree_line("ours", "OpenCV MergeDebevec", np.where(clipped, 1, ours), np.where(clipped, 1, theirs),
                     relative=True, note="where some bracket is not clipped (%.0f %% are)" % (100 * clipped.mean())))
elif step == "infer":
    ours, theirs = read_picture(ours).reshape(256, 1, 3)[1:], read_picture(theirs)[1:]
    exact = np.repeat(2.2 * np.log(np.arange(1, 256) / 128.0).reshape(255, 1, 1), 3, axis=2)
    unit = "ln of the response, levels 1 to 255"
    print(agree_line("ours", "the camera's curve", ours, exact, float_scale=1, unit=unit))
    print(agree_line("OpenCV", "the camera's curve", theirs, exact, float_scale=1, unit=unit))
    print(agree_line("ours", "OpenCV CalibrateDebevec", ours, theirs, float_scale=1, unit=unit))
else:
    found = {}
    for side, path in (("ours", ours), ("OpenCV AlignMTB", theirs)):
        x, y = open(path).read().split()
        found[side] = "(%.2f, %.2f)" % (float(x) - 3, float(y) - 2)
    print("outputs: the shift found against the true one (3, 2), off by: ours %s, OpenCV AlignMTB %s"
          % (found["ours"], found["OpenCV AlignMTB"]))
PY
done
