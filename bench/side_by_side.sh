#!/usr/bin/env bash
# What the comparison scripts share: installs the Debian packages the other side needs when
# they are missing, checks that our benchmark program is built, and runs side_by_side.py.
#
#   bench/side_by_side.sh WORK BENCH_PROGRAM BUILD_FOLDER ROUNDS PACKAGE...
set -euo pipefail
here=$(dirname "$0")
work=$1 program=$2 build=$3 rounds=$4
shift 4
missing=()
for p in "$@"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
if [ ! -x "$build/bench/$program" ]; then
  echo "Build the benchmark first: cmake --build $build --target $program" >&2
  exit 1
fi
exec /usr/bin/python3 "$here/side_by_side.py" "$work" "$build" "$rounds"
