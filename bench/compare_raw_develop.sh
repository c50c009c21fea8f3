#!/usr/bin/env bash
# Camera raw development of one 24 MP DNG through the photo workspace's IRAW beside LibRaw's
# own dcraw_emu (libraw-bin; the same library, so the ratio is our overhead: goal 1.1 or less),
# RawTherapee's and darktable's command-line developers writing 16-bit TIFF (goal: not slower
# than either), and the bulk thumbnails of ten 24 MP pictures at 80 pixels beside vipsthumbnail
# on the same files (goal 1.5 or less). Every side, ours included, is timed as a whole process
# (median wall-clock seconds of five runs): process start, reading the files and writing the
# developed picture count on both sides (ours writes 16-bit PAM, the peers uncompressed 16-bit
# TIFF). The developed pictures of ours and dcraw_emu are compared last (agree.py).
#
#   bench/compare_raw_develop.sh [build folder]     (default: build)
set -euo pipefail
build=${1:-build}
if [ ! -x "$build/bench/raw_develop" ]; then
  echo "Build the benchmark first: cmake --build $build --target raw_develop" >&2
  exit 1
fi
"$(dirname "$0")/install_peers.sh" libraw-bin libvips-tools rawtherapee darktable python3-opencv python3-numpy
work=$(mktemp -d /tmp/raw-develop-compare.XXXXXX)
trap 'rm -rf "$work"' EXIT
ours="$build/bench/raw_develop"
"$ours" make "$work"

# The median wall-clock seconds of five runs of a command.
median() {
  python3 - "$@" <<'PY'
import subprocess, sys, time
times = []
for _ in range(5):
    start = time.monotonic()
    subprocess.run(sys.argv[1:], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    times.append(time.monotonic() - start)
print(sorted(times)[2])
PY
}

echo "develop_seconds=$(median "$ours" develop "$work/picture.dng" "$work/ours.pam")" | tee "$work/times.txt"
echo "thumbnails_seconds=$(median "$ours" thumbnails "$work"/thumb-{0..9}.v)" | tee -a "$work/times.txt"
echo "dcraw_emu_seconds=$(median dcraw_emu -6 -T -Z "$work/dcraw.tiff" "$work/picture.dng")" | tee -a "$work/times.txt"
echo "rawtherapee_seconds=$(median rawtherapee-cli -Y -b16 -t -o "$work/rt.tiff" -c "$work/picture.dng")" | tee -a "$work/times.txt"
echo "darktable_seconds=$(median darktable-cli "$work/picture.dng" "$work/dt.tiff" --core --conf plugins/imageio/format/tiff/bpp=16 --configdir "$work/dt")" | tee -a "$work/times.txt"
echo "vipsthumbnail_seconds=$(median vipsthumbnail --size 80 -o "$work/%s-small.v" "$work"/thumb-{0..9}.v)" | tee -a "$work/times.txt"

python3 - "$work/times.txt" <<'PY'
import sys
t = dict(line.strip().split("=") for line in open(sys.argv[1]) if "=" in line)
t = {k: float(v) for k, v in t.items()}
print(f"develop: ours / dcraw_emu = {t['develop_seconds'] / t['dcraw_emu_seconds']:.2f} (goal 1.1 or less)")
for peer in ("rawtherapee", "darktable"):
    print(f"develop: ours / {peer} = {t['develop_seconds'] / t[peer + '_seconds']:.2f} (goal 1.0 or less)")
    print(f"outputs: ours against {peer}: different work: its own demosaic, colour and tone defaults")
print(f"thumbnails: ours / vipsthumbnail = {t['thumbnails_seconds'] / t['vipsthumbnail_seconds']:.2f} (goal 1.5 or less)")
print("outputs: ours against vipsthumbnail: not comparable: the pictures are one flat colour, so any two reductions agree")
PY
/usr/bin/python3 "$(dirname "$0")/agree.py" --channels 3 "the developed picture" "dcraw_emu" "$work/ours.pam" "$work/dcraw.tiff"
