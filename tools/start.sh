#!/usr/bin/env bash
# Installs what Velmora needs, builds it and starts it. Each step does only what is missing or
# stale, so on a ready machine the window opens at once.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/deps.sh
build=build-release
# Configured once; after that the build itself notices a changed CMakeLists.txt.
if [ ! -f "$build/CMakeCache.txt" ]; then
  generator=()
  if command -v ninja >/dev/null; then
    generator=(-G Ninja)
  fi
  cmake -S . -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DVELMORA_BUILD_TESTS=OFF
fi
cmake --build "$build" -j"$(nproc)" --target velmora

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  cat >&2 <<MSG
Velmora is built ($build/velmora), but there is no display to show its window on:
neither DISPLAY nor WAYLAND_DISPLAY is set.

Run it on a virtual X display instead, for example:

    xvfb-run -a -s "-screen 0 1280x1024x24" $build/velmora

or start one yourself and point Velmora at it:

    Xvfb :99 -screen 0 1280x1024x24 &
    DISPLAY=:99 $build/velmora
MSG
  exit 1
fi
exec "$build/velmora"
