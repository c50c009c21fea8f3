#!/usr/bin/env bash
# Builds everything and starts the editor.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
exec ./build/src/app/Lumvex "$@"
