#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into ./build-asan and
# runs every test under it, headless, with leak detection on. A memory error, undefined
# behaviour or a leak fails the test that meets it. Leaks inside outside libraries that the
# program cannot free are suppressed by scripts/lsan-suppressions.txt, which names only those
# libraries' own stacks. Not part of the CI run: it needs its own build, about twice as slow.
#
# The runtime must be linked in, as here, where each program starts it before any library's
# constructor runs. Preloaded into the ordinary build (LD_PRELOAD=libasan.so) it starts late,
# inside the first allocation of libgpg-error's constructor, which holds glibc's translation
# lock in bindtextdomain; the runtime's own dlerror() then takes and releases that lock again,
# leaving it broken, and the next bindtextdomain (libgsf's, in the file-open tests) waits forever.
#
#   scripts/sanitize.sh [jobs]      (default: the number of processors)
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${1:-$(nproc)}"
export CCACHE_BASEDIR="$PWD"
export CCACHE_NOHASHDIR=1
# Line tables only (-g1): enough for the sanitizers' reports, in much less disk than full
# debugging information.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
  -DLUMVEX_SANITIZE=ON >/dev/null
cmake --build build-asan -j "$jobs"
export QT_QPA_PLATFORM=offscreen
# Full unwinding at each allocation: the outside libraries are built without frame pointers,
# and a leak's recorded stack must reach their own frames for a suppression to name them.
export ASAN_OPTIONS="detect_leaks=1:fast_unwind_on_malloc=0"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan-suppressions.txt:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir build-asan --output-on-failure -j "$jobs"
