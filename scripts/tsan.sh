#!/usr/bin/env bash
# Builds the threaded filter tests with ThreadSanitizer into ./build-tsan and runs them: the
# preview worker and its tiles, the filter session that takes their notices on its own thread,
# the progress objects filters poll, the photo workspace's request workers, and the smart
# selection's workers (segmentation passes, distances, border matting and its tile solve), the
# Export Optimizer's encoding worker and Cutout Studio's cutting thread. Not part of the default
# CI run (it needs its own build).
#
# Debian's TBB library is not instrumented, so TBB's hand-off of tasks between its own worker
# threads is invisible to the sanitizer and every parallel loop would report. The tests
# therefore run on one processor (taskset), where TBB keeps its loops on the calling thread;
# the threads of our own making (preview workers, the waiting user-interface thread) still run
# side by side and are checked. Address-space randomisation is off (setarch -R), as the
# sanitizer's fixed memory layout needs.
#
#   scripts/tsan.sh [jobs]      (default 2)
set -euo pipefail
cd "$(dirname "$0")/.."
export CCACHE_BASEDIR="$PWD"
export CCACHE_NOHASHDIR=1
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMVEX_TSAN=ON >/dev/null
cmake --build build-tsan -j "${1:-2}" --target lumvex_filters_tests lumvex_progress_tests ondix_corvane_engine_tests lumvex_smartselect_tests \
  lumvex_export_optimizer_tests lumvex_cutout_dialog_tests
export QT_QPA_PLATFORM=offscreen
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1"
taskset -c 0 setarch -R build-tsan/src/filters/lumvex_filters_tests \
  --gtest_filter='FilterBitmapThread.*:FilterSession.*:FilterLayerSession.*'
taskset -c 0 setarch -R build-tsan/src/util/progress/lumvex_progress_tests
taskset -c 0 setarch -R build-tsan/src/corvane/engine/ondix_corvane_engine_tests \
  --gtest_filter='ProcessingThreadTest.*:EffectFilterRequest.*:SessionHistogram.*:Gallery.*'
taskset -c 0 setarch -R build-tsan/src/smartselect/lumvex_smartselect_tests \
  --gtest_filter='PaintSelectionThread.*:GeodesicThread.*:BorderBand.*:MattingThread.*:MattingSolve.*'
taskset -c 0 setarch -R build-tsan/src/dialogs/exportoptimizer/lumvex_export_optimizer_tests
taskset -c 0 setarch -R build-tsan/src/dialogs/cutout/lumvex_cutout_dialog_tests
