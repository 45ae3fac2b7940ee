#!/usr/bin/env bash
# Cross-builds velmora.exe and the Windows tests with mingw-w64, for 64-bit (build-win64) and
# 32-bit (build-win32, the original target) Windows, and runs each suite through Wine of the
# same width, each in a throwaway Wine prefix, on a private X display. Exits non-zero when a
# test fails.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
# 32-bit Wine comes from Debian's i386 architecture.
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  $sudo dpkg --add-architecture i386
fi
bash tools/install-packages.sh cmake make \
  g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix \
  wine wine64 wine32:i386 fonts-wine \
  xvfb xauth locales
# Wine takes the Japanese ANSI code page 932 from this locale, for the tests of double-byte
# names (win32_cp932_tests).
if ! locale -a | grep -qix 'ja_JP.utf8'; then
  $sudo localedef -i ja_JP -f UTF-8 ja_JP.UTF-8
fi

cmake -S . -B build-win64 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-x86_64.cmake \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_BUILD_QT=OFF
cmake --build build-win64 -j"$jobs"
cmake -S . -B build-win32 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_BUILD_QT=OFF
cmake --build build-win32 -j"$jobs"

scratch=$(mktemp -d)
xvfb_pid=""
cleanup() {
  for prefix in "$scratch"/prefix*; do
    WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true
  done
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
export WINEDEBUG=-all
# No Mono or Gecko: nothing here needs them, and asking for them would wait for a download.
export WINEDLLOVERRIDES="mscoree,mshtml="

# Runs one build's tests in a fresh prefix of the given architecture (win64 or win32).
run_suite() {
  local build=$1 arch=$2 start=$SECONDS
  export WINEPREFIX="$scratch/prefix-$arch" WINEARCH=$arch
  mkdir -p "$WINEPREFIX"
  wineboot -i >/dev/null 2>&1
  # The services that creating the prefix left behind can be started twice, and then COM
  # waits for one that never answers; a fresh server starts them once.
  wineserver -k 2>/dev/null || true
  wineserver -w
  # One wine server for the whole run: each test process then starts in a fraction of a second.
  wineserver -p
  wine cmd /c exit >/dev/null 2>&1
  local status=0
  ctest --test-dir "$build" -j"$jobs" --output-on-failure || status=$?
  wineserver -k 2>/dev/null || true
  echo "$build under $arch Wine: $((SECONDS - start)) s"
  return $status
}

status=0
run_suite build-win64 win64 || status=1
run_suite build-win32 win32 || status=1
exit $status
