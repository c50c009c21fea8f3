#!/usr/bin/env bash
# A ten-step macro (invert, flip, rotate 90, Gaussian blur, levels, hue/saturation, posterize,
# brightness/contrast, sharpen, image size 50 %) played on a 4000 x 3000 RGB picture, beside
# ImageMagick's convert running the same ten operations in one process. Both sides are timed
# as whole processes (user + system CPU, reading the raw picture included). Then the
# playback's own cost: the same commands played as a macro (A) and run one by one through
# their own sessions (B), each timing only the commands.
#
#   bench/macro_compare.sh [build folder] [pairs]     (defaults: build, 5)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
pairs=${2:-5}
ours="$build/bench/macro_playback"
[ -x "$ours" ] || { echo "Build the benchmark first: cmake --build $build --target macro_playback" >&2; exit 1; }
"$here/install_peers.sh" imagemagick-6.q16

memory=/dev/shm
[ -d "$memory" ] && [ -w "$memory" ] || memory=${TMPDIR:-/tmp}
work=$(mktemp -d "$memory/macro.XXXXXX")
trap 'rm -rf "$work"' EXIT
"$ours" make "$work/picture.rgb"
magick_side=(convert-im6.q16 -size 4000x3000 -depth 8 "rgb:$work/picture.rgb"
  -negate -flip -rotate 90 -gaussian-blur 0x2 -level 10%,90% -modulate 100,120,106 -posterize 8
  -brightness-contrast 10x10 -sharpen 0x1 -resize 50% null:)

echo "== Ten-step macro on 4000 x 3000 RGB (A) against convert-im6.q16, the same ten operations (B) =="
/usr/bin/python3 "$here/paired_cpu.py" --runs "$pairs" --label-a "macro playback" --label-b "convert" \
  -- "$ours" play "$work/picture.rgb" --process \
  -- "${magick_side[@]}"

echo "== The playback's own cost: played as a macro (A) against run one by one (B) =="
/usr/bin/python3 "$here/paired_cpu.py" --runs "$pairs" --label-a "played" --label-b "direct" \
  -- "$ours" play "$work/picture.rgb" \
  -- "$ours" direct "$work/picture.rgb"
