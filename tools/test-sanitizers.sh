#!/usr/bin/env bash
# Builds the Linux tests with AddressSanitizer and UndefinedBehaviorSanitizer and runs them;
# fails on any sanitizer report, also one from a child process that a test started.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build-asan
flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"
# Only what the tests run: the benchmarks are measured in the ordinary build.
cmake --build "$build" -j"$(nproc)" --target \
  core_tests posix_tests posix_mame_tests qt_tests velmora_argv_echo fuzz_replay_tests

# Every report goes to a file of its own; a report in a child process would otherwise be lost
# among the output that the test reads from it.
reports="$PWD/$build/sanitizer-reports"
rm -rf "$reports"
mkdir -p "$reports"
export ASAN_OPTIONS="log_path=$reports/asan:halt_on_error=1:detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="log_path=$reports/ubsan:halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0"

status=0
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" || status=$?
if compgen -G "$reports/*" > /dev/null; then
  echo "Sanitizer reports:" >&2
  cat "$reports"/* >&2
  status=1
fi
exit "$status"
