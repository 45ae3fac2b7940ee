#!/usr/bin/env bash
# Installs the Debian packages named as arguments that are not installed yet; on a machine
# that has them all it asks dpkg once and touches no network. Uses sudo when not root.
set -euo pipefail

installed=$(dpkg-query -W -f='${Package}:${Architecture} ${Package} ${Status}\n' "$@" \
  2>/dev/null | sed -n 's/ install ok installed$//p' || true)
missing=()
for package in "$@"; do
  # A package may be named with its architecture (wine32:i386) or without.
  if ! grep -qE "(^| )${package//+/\\+}( |$)" <<<"$installed"; then
    missing+=("$package")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get -o DPkg::Lock::Timeout=600 update -q </dev/null
$sudo apt-get -o DPkg::Lock::Timeout=600 install -y -q --no-install-recommends "${missing[@]}" \
  </dev/null
