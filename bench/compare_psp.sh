#!/usr/bin/env bash
# A Paint Shop Pro file of ten 4000 x 3000 layers, zlib-packed, read by the program's reader
# beside GIMP loading it in batch mode (its start-up alone taken away), in turn, and the ratio
# of their CPU times (user + system, every thread; ours a whole process that pays its own
# start). Goal: within 1.5x.
#
#   bench/compare_psp.sh [build folder] [pairs]     (defaults: build, 5)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
pairs=${2:-5}
ours="$build/bench/psp_files"
if [ ! -x "$ours" ]; then
  echo "Build the benchmark first: cmake --build $build --target psp_files" >&2
  exit 1
fi
"$here/install_peers.sh" gimp

memory=/dev/shm
[ -d "$memory" ] && [ -w "$memory" ] || memory=${TMPDIR:-/tmp}
work=$(mktemp -d "$memory/psp.XXXXXX")
trap 'rm -rf "$work"' EXIT

echo "Making the file in $work..."
"$ours" make "$work/layers.pspimage"
ls -l "$work"
# GIMP's first start in a fresh settings folder takes minutes: pay it once, outside the timing.
mkdir "$work/gimp-home"
HOME="$work/gimp-home" gimp-console-2.10 -i -b '(gimp-quit 0)' >/dev/null 2>&1

/usr/bin/python3 "$here/paired_cpu.py" --runs "$pairs" --label-a "read Paint Shop Pro" --label-b "GIMP load" \
  -- "$ours" read "$work/layers.pspimage" \
  -- /usr/bin/python3 "$here/gimp_file_load.py" "$work/layers.pspimage" "$work/gimp-home"
echo "outputs: not comparable: GIMP's batch load keeps the layers it read inside GIMP"
