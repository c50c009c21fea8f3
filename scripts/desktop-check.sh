#!/usr/bin/env bash
# Desktop acceptance roads: the built program on a real X server (Xvfb) with a window manager
# (openbox), driven by input events through the X server, checked on the files it writes and
# on screenshots. One line per road; non-zero when any road fails.
#
#   bash scripts/desktop-check.sh [road ...]      (no road: every road; the names are listed
#                                                  in scripts/desktop/roads.py)
#
# LUMVEX_BUILD names the build folder (default: build). Each road's profile, logs and, when it
# fails, its screenshot go to $LUMVEX_BUILD/desktop-check/.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${LUMVEX_BUILD:-build}

missing=()
for package in xvfb openbox xdotool x11-utils xclip imagemagick-6.q16 file python3; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if [ "${#missing[@]}" -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

[ -x "$build/src/app/Lumvex" ] || { echo "No program at $build/src/app/Lumvex: run scripts/build.sh first" >&2; exit 2; }
exec /usr/bin/python3 scripts/desktop/check.py "$build" "$@"
