#!/usr/bin/env bash
# Fails when a file of the core includes a module above its own in the dependency order
# text, res, settings, launch, ui, app (platform code may include any of them).
set -euo pipefail
cd "$(dirname "$0")/../src"

rank() {
  case "$1" in
    text) echo 0 ;; res) echo 1 ;; settings) echo 2 ;; launch) echo 3 ;; ui) echo 4 ;;
    app) echo 5 ;; platform) echo 6 ;; *) echo -1 ;;
  esac
}

status=0
while IFS= read -r file; do
  module=${file%%/*}
  own=$(rank "$module")
  while IFS= read -r included; do
    other=${included%%/*}
    theirs=$(rank "$other")
    if [ "$theirs" -gt "$own" ] || { [ "$module" != platform ] && [ "$other" = platform ]; }; then
      echo "$file includes $included, from a module above $module" >&2
      status=1
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\/[^"]*\)".*/\1/p' "$file")
done < <(find text res settings launch ui app -name '*.h' -o -name '*.cpp' | sort)

# No core file may see Qt or the Windows headers.
if grep -rlE --include='*.h' --include='*.cpp' \
    '^[[:space:]]*#[[:space:]]*include[[:space:]]*<(Q[A-Za-z]+|windows\.h)>' \
    text res settings launch ui app; then
  echo "the core includes Qt or <windows.h>" >&2
  status=1
fi
exit $status
