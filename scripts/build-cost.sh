#!/usr/bin/env bash
# Measures what a cold build costs: configures and builds everything into a scratch folder
# with ccache off, then prints the CPU seconds spent (user + system, all compiler and linker
# processes), the lines of C++ it compiles (src and platform, tests included) and the CPU
# seconds per 1,000 lines.
# Extra arguments go to CMake.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh >/dev/null
scratch=$(mktemp -d /tmp/lumvex-build-cost.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
export CCACHE_DISABLE=1
cmake -S . -B "$scratch/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >"$scratch/configure.log"
TIMEFORMAT='%U %S %R'
if ! { time cmake --build "$scratch/build" >"$scratch/build.log" 2>&1; } 2>"$scratch/time"; then
  tail -n 40 "$scratch/build.log"
  exit 1
fi
read -r user sys wall <"$scratch/time"
lines=$(find src platform \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 cat | wc -l)
awk -v u="$user" -v s="$sys" -v w="$wall" -v l="$lines" 'BEGIN {
  printf "CPU %.0f s (user %.0f s, system %.0f s), wall %.0f s on %d cores\n", u + s, u, s, w, '"$(nproc)"'
  printf "%d lines of C++, %.1f CPU seconds per 1,000 lines\n", l, (u + s) * 1000 / l
}'
