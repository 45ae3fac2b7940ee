#!/usr/bin/env bash
# Installs what is needed, builds everything and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
ctest --test-dir build --output-on-failure -j"$(nproc)"
bash tools/test-sanitizers.sh  # the Linux tests again, under AddressSanitizer and UBSan
bash tools/test-fuzz.sh        # each fuzz harness for about 30 s; a finding fails the run
bash tools/test-package.sh

# The Windows program, cross-built and tested under Wine.
bash tools/test-windows.sh
