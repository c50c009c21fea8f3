#!/usr/bin/env bash
# Runs every comparison with peers in bench/ (each compare_*.sh, the other comparison scripts
# and the programs that run their peer themselves, as their headers say) with the same number of rounds and prints one table of them (table.py):
# work, ours, peer, the ratio ours/peer (median and range) and how far the outputs agree
# where the comparison measures it. Each comparison's whole output is kept in a log folder
# whose name is printed; a comparison that fails gets a row saying so and the rest go on.
# It installs the peer libraries that benchmark programs link, builds the benchmark programs
# (two compile jobs) and leaves each script to install its own peer tools.
#
#   bench/all.sh [rounds] [build folder] [name filter]     (defaults: 5, build, every comparison)
#
# For figures that mean something, pin the run to a few otherwise idle cores, for example
# `taskset -c 4-7 bench/all.sh 5`: both sides then run on the same cores.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
rounds=${1:-5}
build=${2:-build}
filter=${3:-}
logs=$(mktemp -d "${TMPDIR:-/tmp}/bench-all.XXXXXX")
echo "logs in $logs; $(nproc) cores ($(taskset -cp $$ | sed 's/.*: //')); load $(cut -d' ' -f1-3 /proc/loadavg)"

# The peers that some benchmark programs are built against (libmypaint's dabs, pixman's
# gradients, the panels beside libvips, AGG's rasteriser) or run themselves (the vips tool, the
# colour profiles beside vips icc_transform): installed first, and the build folder configured
# again so that it defines them.
"$here/install_peers.sh" libmypaint-dev libpixman-1-dev libvips-dev libagg-dev libvips-tools colord-data libgs-common >"$logs/peers.txt" 2>&1 || { echo "installing the peer libraries failed: $logs/peers.txt" >&2; exit 1; }
cmake "$build" >>"$logs/peers.txt" 2>&1 || { echo "configuring $build failed: $logs/peers.txt" >&2; exit 1; }

# Every benchmark program the build defines (some only when their peer library is there).
defined=$(cmake --build "$build" --target help | sed -n 's/^\([a-z_]*\): .*/\1/p')
wanted=$(sed -n 's/^ *add_executable(\([a-z_]*\) .*/\1/p' "$here/CMakeLists.txt")
targets=$(comm -12 <(sort <<<"$defined") <(sort <<<"$wanted"))
# shellcheck disable=SC2086
cmake --build "$build" -j2 --target $targets >"$logs/build.txt" 2>&1 || { echo "building the benchmarks failed: $logs/build.txt" >&2; exit 1; }

run() {
  local name=$1
  shift
  [[ -z "$filter" || "$name" == *$filter* ]] || return 0
  echo "running $name..." >&2
  "$@" >"$logs/$name.log" 2>&1
  echo "exit status $?" >>"$logs/$name.log"
}

for script in "$here"/compare_*.sh; do
  name=$(basename "$script" .sh)
  run "${name#compare_}" bash "$script" "$build" "$rounds"
done
for script in macro_compare regression_compare; do
  run "${script%_compare}" bash "$here/$script.sh" "$build" "$rounds"
done
for program in layer_effects invert_compare plugin_invert_compare filter_layer_compare vector_raster colour_transform_bench; do
  run "$program" "$build/bench/$program"
done
run brush_tool_stroke env QT_QPA_PLATFORM=offscreen "$build/bench/brush_tool_stroke" "$rounds"

echo
/usr/bin/python3 "$here/table.py" "$logs"/*.log
