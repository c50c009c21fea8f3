#!/usr/bin/env bash
# Installs the Debian packages of the tools the comparisons run beside ours (for example
# libvips-tools, python3-opencv) when they are missing. Only the benchmarks call this: the
# program's own install steps never bring these tools.
#
#   bench/install_peers.sh PACKAGE...
set -euo pipefail

missing=()
for package in "$@"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
((${#missing[@]})) || exit 0

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
