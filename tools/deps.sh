#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Velmora need, and only when
# one is missing: on a ready machine this asks dpkg once and touches no network.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  googletest libgtest-dev
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libexpat1-dev
  zip
  mame
  adwaita-qt6
  xvfb xauth
)

bash "$(dirname "$0")/install-packages.sh" "${packages[@]}"
