#!/usr/bin/env bash
# Installs every Debian package the project needs to build, run and test. Safe to run again.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev lld
  zlib1g-dev libjpeg-dev libsdl2-dev libvorbis-dev libogg-dev vorbis-tools
  libgl-dev libgl1-mesa-dev libgl1-mesa-dri
  xvfb xauth xdotool x11-utils iproute2
  python3 fonts-dejavu-core libfreetype-dev
  librsvg2-dev libcairo2-dev fonts-ipafont-gothic fonts-baekmuk
)

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ "${#missing[@]}" -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update
  $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
