#!/usr/bin/env bash
# Rewrites the seed files of the fuzz corpora (fuzz/corpus/<target>/seed-*) with what the
# program's own writers make today, from the normal build in ./build. Regression inputs, inputs
# written by hand and what scripts/fuzz.sh merged (other names) stay.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build build -j2 --target lumvex_fuzz_seeds TestPlugins OlderPlugin
mkdir -p fuzz/corpus
find fuzz/corpus -name 'seed-*' -delete
build/fuzz/lumvex_fuzz_seeds fuzz/corpus
# Plug-in files: the test plug-ins (current and older descriptions), without their symbols
# beyond the exports.
mkdir -p fuzz/corpus/plugin_file
for plugin in TestPlugins OlderPlugin; do
  strip --strip-all -o "fuzz/corpus/plugin_file/seed-$plugin.so" "build/src/filters/plugins/test-plugins/$plugin.so"
done
