#!/usr/bin/env bash
# Cross-builds the Windows zips velmora-<version>-win32.zip and -win64.zip with mingw-w64: each
# holds velmora.exe (Release, stripped), the user guide and the licence in a folder of the same
# name.
# Fails when the program would need a DLL that Windows does not bring itself.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-packages.sh cmake make unzip g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix

# The DLLs every Windows installation has; the static build needs no other.
system_dlls='^(kernel32|user32|gdi32|comdlg32|comctl32|advapi32|shell32|ole32|msvcrt)\.dll$'

for bits in 32 64; do
  if [ "$bits" = 32 ]; then triplet=i686-w64-mingw32; toolchain=cmake/mingw-i686.cmake
  else triplet=x86_64-w64-mingw32; toolchain=cmake/mingw-x86_64.cmake; fi
  build="build-zip-win$bits"
  cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DVELMORA_BUILD_QT=OFF -DVELMORA_BUILD_TESTS=OFF
  cmake --build "$build" -j"$(nproc)" --target velmora
  (cd "$build" && cpack -G ZIP)
  zip="$build/velmora-$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")-win$bits.zip"
  if ! unzip -l "$zip" | grep -q '/COPYING\.txt$'; then
    echo "$zip does not carry the licence" >&2
    exit 1
  fi

  imported=$("$triplet-objdump" -p "$build/velmora.exe" | sed -n 's/^\s*DLL Name: //p')
  echo "velmora.exe (win$bits) imports: $(echo $imported)"
  if echo "$imported" | tr 'A-Z' 'a-z' | grep -Evq "$system_dlls"; then
    echo "velmora.exe (win$bits) needs a DLL that Windows does not bring" >&2
    exit 1
  fi
done
ls build-zip-win32/velmora-*-win32.zip build-zip-win64/velmora-*-win64.zip
