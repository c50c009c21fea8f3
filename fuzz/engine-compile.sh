#!/usr/bin/env bash
# The compiler launcher of the fuzzing build (LUMVEX_FUZZ_ENGINE, scripts/fuzz.sh): CMake runs
# it as "engine-compile.sh COMPILER ARGUMENTS...". The pixel kernels (the sources CMake marks
# with ONDIX_GCC_KERNEL, ondix_mark_gcc_kernels in cmake/OndixTarget.cmake) choose their
# versions by CPU level names and use GCC's vector extensions, which clang lacks, so they are
# compiled by GCC without the sanitizers and coverage (the fuzz targets test readers, not
# kernels; code without instrumentation links with the instrumented code as a system library
# does). The PDF publisher goes to GCC too: libqpdf's headers keep a vector of a class before
# it is complete, which clang refuses under C++20. Everything else, the readers of parameters
# beside the kernels included, goes to the compiler as given. ccache is used when present.
set -euo pipefail
compiler="$1"
shift
cache=()
command -v ccache >/dev/null && cache=(ccache)
for argument in "$@"; do
  case "$argument" in
    -DONDIX_GCC_KERNEL|*/src/print/publishpdf/*.cpp)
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
