#!/usr/bin/env bash
# Runs the fuzzing engine on the fuzz targets (fuzz/targets), one at a time, and merges the
# inputs that reach new code into their corpora (fuzz/corpus/<target>, minimised by the
# engine's merge). Builds with clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer into ./build-fuzz; installs clang from Debian when it is missing.
# Not run by CI: run it before resolving an issue that adds or changes a reader (fuzz/README.md).
#
#   scripts/fuzz.sh [target|all] [seconds]      (default: every target, 60 s each)
#
# A crash, a leak, an input slower than 10 s or a single allocation above 512 MB stops the
# target's run; the input is kept as build-fuzz/fuzz/artifacts/<target>-<kind>-<hash> and the
# script ends with a failure after the other targets ran.
set -euo pipefail
cd "$(dirname "$0")/.."
only="${1:-all}"
seconds="${2:-60}"

if ! command -v clang++ >/dev/null || ! compgen -G "/usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a" >/dev/null; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get install -y clang libclang-rt-dev
fi

export CCACHE_BASEDIR="$PWD"
export CCACHE_NOHASHDIR=1
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DLUMVEX_FUZZ_ENGINE=ON -DLUMVEX_BENCH=OFF >/dev/null

if [ "$only" = all ]; then
  targets=$(ls fuzz/targets | sed -n 's/\.cpp$//p')
else
  targets="$only"
fi
for target in $targets; do
  cmake --build build-fuzz -j2 --target "fuzz_$target"
done

# Leaks inside outside libraries that the program cannot free (fontconfig's cache, which the
# targets that make windows reach) are not findings.
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan-suppressions.txt:print_suppressions=0"
status=0
mkdir -p build-fuzz/fuzz/artifacts
for target in $targets; do
  found="build-fuzz/fuzz/found/$target"
  corpus="fuzz/corpus/$target"
  mkdir -p "$found" "$corpus"
  echo "== $target: $seconds s"
  if ! "build-fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -malloc_limit_mb=512 -print_final_stats=1 -artifact_prefix="build-fuzz/fuzz/artifacts/$target-" \
      "$found" "$corpus" 2>"build-fuzz/fuzz/$target.log"; then
    status=1
    grep -E "^(==[0-9]+==ERROR|SUMMARY|artifact_prefix|Test unit written)" "build-fuzz/fuzz/$target.log" || true
  fi
  grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "build-fuzz/fuzz/$target.log" || true
  # Keeps what reaches code the corpus does not, as few and as small inputs as the engine finds.
  "build-fuzz/fuzz/fuzz_$target" -merge=1 -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=512 \
    -artifact_prefix="build-fuzz/fuzz/artifacts/$target-" "$corpus" "$found" 2>>"build-fuzz/fuzz/$target.log" >/dev/null || status=1
  rm -rf "$found"
done
exit $status
