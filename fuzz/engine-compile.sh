#!/usr/bin/env bash
# The compiler launcher of the fuzzing build (LUMVEX_FUZZ_ENGINE, scripts/fuzz.sh): CMake runs
# it as "engine-compile.sh COMPILER ARGUMENTS...". The pixel kernels of platform/raster (and the
# warp brush's, the soft dab rows' and the HDR smoothing's, which choose their kernel versions as
# they do) are written with GCC's vector builtins and CPU level names, which clang lacks, so
# they are compiled by GCC without the sanitizers and coverage (the fuzz targets test readers,
# not kernels; code without instrumentation links with the instrumented code as a system
# library does). The PDF publisher goes to GCC too: libqpdf's headers keep a vector of a class
# before it is complete, which clang refuses under C++20. Everything else goes to the compiler
# as given. ccache is used when present.
set -euo pipefail
compiler="$1"
shift
cache=()
command -v ccache >/dev/null && cache=(ccache)
for argument in "$@"; do
  case "$argument" in
    */platform/raster/*.cpp|*/src/drawingengine/viruv/WarpBrushFastRender.cpp|*/src/drawingengine/viruv/SoftDabRow.cpp|*/src/hdr/FloatPlane.cpp|*/src/print/publishpdf/*.cpp)
      plain=()
      for flag in "$@"; do
        case "$flag" in
          -fsanitize=*|-fno-sanitize-recover=*) ;;
          *) plain+=("$flag") ;;
        esac
      done
      exec "${cache[@]}" g++ "${plain[@]}"
      ;;
  esac
done
exec "${cache[@]}" "$compiler" "$@"
