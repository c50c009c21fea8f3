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
#
# A whole run takes about two hours on one pair of cores. BENCH_LANES spreads it over several
# pairs: `BENCH_LANES="2,3 4,5 6,7" bench/all.sh 5` runs up to three comparisons at a time,
# each pinned to a lane of its own, so that both sides of a comparison still share their cores
# (they do share the memory bus with the other lanes).
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
rounds=${1:-5}
build=${2:-build}
filter=${3:-}
logs=$(mktemp -d "${TMPDIR:-/tmp}/bench-all.XXXXXX")
echo "logs in $logs; $(nproc) cores ($(taskset -cp $$ | sed 's/.*: //')); load $(cut -d' ' -f1-3 /proc/loadavg)${BENCH_LANES:+; lanes $BENCH_LANES}"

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

read -ra lanes <<<"${BENCH_LANES:-}"
declare -A lane_job=()

record() {
  local name=$1
  shift
  "$@" >"$logs/$name.log" 2>&1
  echo "exit status $?" >>"$logs/$name.log"
}

# Runs one comparison: at once without lanes, else in the background on the first free lane.
run() {
  local name=$1
  shift
  [[ -z "$filter" || "$name" == *$filter* ]] || return 0
  if ((${#lanes[@]} == 0)); then
    echo "running $name..." >&2
    record "$name" "$@"
    return
  fi
  while :; do
    for lane in "${lanes[@]}"; do
      local job=${lane_job[$lane]:-}
      if [[ -z "$job" ]] || ! kill -0 "$job" 2>/dev/null; then
        echo "running $name on cores $lane..." >&2
        record "$name" taskset -c "$lane" "$@" &
        lane_job[$lane]=$!
        return
      fi
    done
    wait -n
  done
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
wait

echo
/usr/bin/python3 "$here/table.py" "$logs"/*.log
