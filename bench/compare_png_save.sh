#!/usr/bin/env bash
# Saving a 24-megapixel RGBA picture (6000 x 4000, 8 bits, compressing about as a photograph
# does) as PNG: ours through the PNG filter at its default settings (compression 6, every row
# filter tried) beside vips' pngsave at the same compression and filters, both from memory
# into memory, in paired rounds on the same cores. Each side prints the median CPU time (user
# + system, the whole process) of 3 saves; the ratio is taken round by round. The sizes of
# the two PNGs are printed too: a faster save that writes a bigger file is no gain.
#
#   bench/compare_png_save.sh [build folder] [rounds]     (defaults: build, 5)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
rounds=${2:-5}
ours="$build/bench/png_save"
[ -x "$ours" ] || { echo "Build the benchmark first: cmake --build $build --target png_save" >&2; exit 1; }
"$here/install_peers.sh" libvips-dev pkg-config gcc

memory=/dev/shm
[ -d "$memory" ] && [ -w "$memory" ] || memory=${TMPDIR:-/tmp}
work=$(mktemp -d "$memory/pngsave.XXXXXX")
trap 'rm -rf "$work"' EXIT
cc -O2 -std=gnu11 "$here/vips_in_memory.c" -o "$work/vips_in_memory" $(pkg-config --cflags --libs vips) -lm
"$ours" make "$work/picture.rgba"

cores=$(taskset -p $$ | sed 's/.*: //')
echo "24 MP RGBA to PNG at compression 6, every filter; CPU seconds per save; load $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%5s %9s %9s %9s %12s %12s\n' round ours vips ours/vips "ours bytes" "vips bytes"
ratios=()
for ((n = 1; n <= rounds; ++n)); do
  mine=$("$ours" save "$work/picture.rgba" 3)
  theirs=$(VIPS_CONCURRENCY=$(nproc) "$work/vips_in_memory" "$work/picture.rgba" 6000 4000 pngsave 3)
  a=$(sed -n 's/^cpu_seconds=//p' <<<"$mine") b=$(head -1 <<<"$theirs")
  ratio=$(python3 -c "print('%.2f' % ($a / $b))")
  ratios+=("$ratio")
  printf '%5d %9.3f %9.3f %9s %12s %12s\n' "$n" "$a" "$b" "$ratio" "$(sed -n 's/^bytes=//p' <<<"$mine")" \
    "$(sed -n 's/^bytes=//p' <<<"$theirs")"
done
echo "median ratio ours/vips $(printf '%s\n' "${ratios[@]}" | sort -n | python3 -c 'import sys, statistics; print(statistics.median(float(l) for l in sys.stdin))') (cores $cores)"
