#!/usr/bin/env bash
# Builds the Debian package build-package/velmora_<version>_<arch>.deb: a Release build with
# Debian's own compiler and linker flags, stripped, packed by cpack.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-packages.sh build-essential cmake dpkg-dev qt6-base-dev qt6-base-dev-tools libgl-dev

# Hardening as Debian's own packages have it, and the program in /usr/games as Debian's games.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S . -B build-package -DCMAKE_BUILD_TYPE=Release -DVELMORA_BUILD_TESTS=OFF \
  -DVELMORA_PROGRAM_DIR=games \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)"
cmake --build build-package -j"$(nproc)"
(cd build-package && cpack -G DEB)
ls build-package/velmora_*.deb
