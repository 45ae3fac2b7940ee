#!/usr/bin/env bash
# Cross-builds velmora.exe and the Windows tests with mingw-w64 and runs the tests through
# Wine, in a throwaway Wine prefix on a private X display. Exits non-zero when a test fails.
#
# build-win64 (x86_64) is built and tested; build-win32 (i686, the original target) is only
# built, since running 32-bit programs needs Debian's i386 Wine, a second architecture.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

packages=(
  cmake make
  g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix
  wine wine64 fonts-wine
  xvfb xauth
)
missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
  fi
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get -o DPkg::Lock::Timeout=600 update -q
  $sudo apt-get -o DPkg::Lock::Timeout=600 install -y -q --no-install-recommends "${missing[@]}"
fi

cmake -S . -B build-win64 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-x86_64.cmake \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_BUILD_QT=OFF
cmake --build build-win64 -j"$jobs"
cmake -S . -B build-win32 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_BUILD_QT=OFF
cmake --build build-win32 -j"$jobs" --target velmora

scratch=$(mktemp -d)
xvfb_pid=""
cleanup() {
  WINEPREFIX="$scratch/prefix" wineserver -k 2>/dev/null || true
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$scratch"
}
trap cleanup EXIT

# A display of our own: Xvfb picks a free number and reports it.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$scratch/display" \
  >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$scratch/display" ] && break
  sleep 0.1
done
export DISPLAY=":$(cat "$scratch/display")"

# The tests' names are in ANSI code page 1252, which cmd.exe reads in OEM code page 437: the
# code pages Wine takes from this locale.
export LC_ALL=C.UTF-8
export WINEPREFIX="$scratch/prefix" WINEARCH=win64 WINEDEBUG=-all
# No Mono or Gecko: nothing here needs them, and asking for them would wait for a download.
export WINEDLLOVERRIDES="mscoree,mshtml="
# One wine server for the whole run: each test process then starts in a fraction of a second.
mkdir -p "$WINEPREFIX"
wineserver -p
wineboot -i >/dev/null 2>&1
wine cmd /c exit >/dev/null 2>&1

ctest --test-dir build-win64 -j"$jobs" --output-on-failure
