#!/usr/bin/env bash
# Builds the libFuzzer harnesses of fuzz/ with clang, AddressSanitizer and UBSan in a build of
# their own, and runs each for a bounded time (VELMORA_FUZZ_SECONDS, default 30) from its seed
# corpus and kept findings. A finding fails the run and is left in build-fuzz/findings/<name>/;
# copy it into fuzz/regressions/<name>/ once it is fixed, so the ordinary suite replays it.
# Arguments, if any, name the harnesses to run (default: all).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${VELMORA_FUZZ_SECONDS:-30}
build=build-fuzz

bash tools/deps.sh
bash tools/install-packages.sh clang libclang-rt-14-dev

flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DVELMORA_FUZZ=ON -DVELMORA_BUILD_TESTS=OFF -DVELMORA_BUILD_QT=OFF >/dev/null
cmake --build "$build" -j"$(nproc)"

harnesses=("$@")
if [ ${#harnesses[@]} -eq 0 ]; then
  for fuzzer in "$build"/fuzz/fuzz_*; do
    harnesses+=("${fuzzer##*/fuzz_}")
  done
fi

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
status=0
summary=()
for name in "${harnesses[@]}"; do
  work="$build/corpus/$name"
  findings="$build/findings/$name"
  mkdir -p "$work" "$findings"
  inputs=("$work" "fuzz/corpus/$name")
  if [ -d "fuzz/regressions/$name" ]; then
    inputs+=("fuzz/regressions/$name")
  fi
  options=()
  if [ -f "fuzz/$name.options" ]; then
    read -r -a options <"fuzz/$name.options"
  fi
  if [ -f "fuzz/$name.dict" ]; then
    options+=("-dict=fuzz/$name.dict")
  fi
  log="$build/findings/$name.log"
  echo "== fuzz_$name for ${seconds} s"
  if "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$findings/" "${options[@]}" "${inputs[@]}" \
      >"$log" 2>&1; then
    result="no finding"
  else
    result="FINDING (see $log and $findings/)"
    tail -n 40 "$log" >&2
    status=1
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  summary+=("$(printf '%-22s %12s executions  %s' "$name" "${runs:-?}" "$result")")
done

echo "== fuzzing, ${seconds} s each:"
printf '%s\n' "${summary[@]}"
exit "$status"
