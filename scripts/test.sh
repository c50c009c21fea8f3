#!/usr/bin/env bash
# Builds everything and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
# ImageMagick writes and lists the PSD files of the interchange tests; GIMP opens the checked-in
# Paint Shop Pro file (no Debian program writes that format); the screen capture's tests start
# an X server (Xvfb), a private message bus (dbus-daemon) and a PipeWire daemon (pipewire) of
# their own; the pen tablet tests on xcb start Xorg with the dummy video driver, its test input
# driver playing a pen and, where the kernel offers /dev/uinput, its libinput driver reading a
# tablet made there.
missing=()
for package in imagemagick-6.q16 gimp xvfb dbus-daemon pipewire \
    xserver-xorg-core xserver-xorg-video-dummy xserver-xorg-input-libinput; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if [ "${#missing[@]}" -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j "$(nproc)"
