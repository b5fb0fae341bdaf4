#!/usr/bin/env bash
# Makes the golden pictures of tests/golden from a run of the window checks of
# tests/extra: all of them, or only the one named (its file name less .png).
# Each check script makes its pictures masked as it compares them (see
# tests/extra/lib/golden.sh). Look at every picture made before committing it
# (README.md says how).
# Usage: tests/golden/make-golden.sh BUILD_FOLDER [NAME]
#   e.g. tests/golden/make-golden.sh build/dev mainmenu-screen
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:?usage: make-golden.sh BUILD_FOLDER [NAME]}" && pwd)
name=${2:-}
cd "$here"
checks='^ *(check_shot|check_screen|screen_against_golden|tour_shot) '
if [ -n "$name" ]; then
  [ -f "tests/golden/$name.png" ] || echo "tests/golden/$name.png is new"
  mapfile -t scripts < <(grep -lE "$checks($name|${name%-screen})( |$)" tests/extra/*.sh)
  [ ${#scripts[@]} -gt 0 ] || { echo "no window check makes $name"; exit 1; }
else
  mapfile -t scripts < <(grep -lE "$checks" tests/extra/*.sh)
fi
export GOLDEN_UPDATE=1 GOLDEN_ONLY=$name
for script in "${scripts[@]}"; do
  echo "== $script"
  "$script" "$build"
done
git status --short tests/golden
