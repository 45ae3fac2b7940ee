#!/usr/bin/env bash
# Builds the Debian package, installs it on this machine, checks it with desktop-file-validate,
# appstreamcli and lintian, and starts the installed program once offscreen as a first start
# would. Exits non-zero on any error. Runs as root (or with sudo) and reads no input.
set -euo pipefail
cd "$(dirname "$0")/.."

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
apt_get() {
  $sudo apt-get -o DPkg::Lock::Timeout=600 -y -q "$@" </dev/null
}

bash tools/install-packages.sh lintian appstream desktop-file-utils dpkg-dev man-db

bash tools/package.sh
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-package/CMakeCache.txt)
deb="$PWD/build-package/velmora_${version}_$(dpkg --print-architecture).deb"
# Reinstalling, so a rebuild of the same version replaces what an earlier run installed.
apt_get install --reinstall --no-install-recommends "$deb"

failed=0
check() {
  echo "== $*"
  if ! "$@"; then
    echo "FAILED: $*" >&2
    failed=1
  fi
}
check desktop-file-validate /usr/share/applications/velmora.desktop
check appstreamcli validate --no-net /usr/share/metainfo/io.github.tarnwick.velmora.metainfo.xml
# Errors fail; warnings and notes are shown.
check lintian --fail-on error --info "$deb"
if readelf -S /usr/games/velmora | grep -q '\.debug_'; then
  echo "FAILED: /usr/games/velmora still carries debugging information" >&2
  failed=1
fi

# The installed program on a first start: its first window is the path setup dialog. Qt's
# accessibility log names each window as it is shown, which is the only sign offscreen gives.
scratch=$(mktemp -d)
program_pid=""
cleanup() {
  if [ -n "$program_pid" ]; then
    kill "$program_pid" 2>/dev/null || true
    wait "$program_pid" 2>/dev/null || true
  fi
  rm -rf "$scratch"
}
trap cleanup EXIT
mkdir -m 700 "$scratch/home" "$scratch/config" "$scratch/xdg" "$scratch/runtime"
env -i PATH="$PATH" HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config" \
  XDG_CONFIG_DIRS="$scratch/xdg" XDG_RUNTIME_DIR="$scratch/runtime" LANG=C.UTF-8 \
  QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES="qt.accessibility.cache.debug=true" \
  /usr/games/velmora </dev/null >"$scratch/log" 2>&1 &
program_pid=$!
shown=0
for _ in $(seq 300); do
  if grep 'name="Velmora - Path Setup" role=Dialog' "$scratch/log" | grep -vq invisible; then
    shown=1
    break
  fi
  if ! kill -0 "$program_pid" 2>/dev/null; then
    break
  fi
  sleep 0.1
done
if [ "$shown" = 1 ] && kill -0 "$program_pid" 2>/dev/null; then
  echo "== the installed velmora showed the path setup dialog on a first start"
else
  echo "FAILED: the installed velmora did not show the path setup dialog; its output:" >&2
  grep -v '^qt\.accessibility' "$scratch/log" >&2 || true
  failed=1
fi

if [ "$failed" != 0 ]; then
  echo "package checks: FAILED" >&2
  exit 1
fi
echo "package checks: passed"
