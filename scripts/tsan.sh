#!/usr/bin/env bash
# Builds the threaded filter tests with ThreadSanitizer into ./build-tsan and runs them: the
# preview worker and its tiles, the filter session that receives their notices, and threaded
# effect filters. Not part of the default CI run (it needs its own build).
#   scripts/tsan.sh [jobs]      (default 2)
set -euo pipefail
cd "$(dirname "$0")/.."
export CCACHE_BASEDIR="$PWD"
export CCACHE_NOHASHDIR=1
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMVEX_TSAN=ON >/dev/null
cmake --build build-tsan -j "${1:-2}" --target lumvex_filters_tests lumvex_progress_tests
export QT_QPA_PLATFORM=offscreen
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1"
build-tsan/src/filters/lumvex_filters_tests --gtest_filter='FilterBitmapThread.*:FilterSession.*:FilterLayerSession.*'
build-tsan/src/util/progress/lumvex_progress_tests
