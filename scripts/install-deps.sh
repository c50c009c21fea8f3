#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need. Quick when all are present.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache lld pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-svg-dev libgl-dev
  libtbb-dev libeigen3-dev libpugixml-dev libzip-dev zlib1g-dev libgsf-1-dev
  libpng-dev libspng-dev libdeflate-dev libjpeg62-turbo-dev libtiff-dev libgif-dev libjxr-dev libraw-dev libopenexr-dev
  libboost-dev libagg-dev
  libsane-dev libsane1 libelf-dev
  libxcb1-dev libxcb-xfixes0-dev libxcb-keysyms1-dev libxcb-xtest0-dev libxcb-xinput-dev libpipewire-0.3-dev
  dbus-daemon
  liblcms2-dev colord-data libgs-common libexiv2-dev libqpdf-dev libcups2-dev cups printer-driver-cups-pdf
  libfreetype-dev libfontconfig-dev libharfbuzz-dev libfribidi-dev fonts-dejavu-core
  python3
  liblua5.1-0-dev libtolua++5.1-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
