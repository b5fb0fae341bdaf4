#!/usr/bin/env bash
# The packing and polyomino puzzles in a real X window (Xvfb), played by
# their scenarios: the tray with three pawns spread on their cells and the
# diamond board half filled must match tests/golden/packit-spread-screen.png
# and tests/golden/poly-half-filled-screen.png (the whole screen at 128 x 96).
# Called by test.sh with the build folder as $1. With --update-golden as $2
# the screenshots become the golden pictures (look at them first).
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$here/build/test}" && pwd)
update=${2:-}
for tool in xvfb-run import compare convert; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is missing"; exit 0; }
done
[ -f "$here/content/images/minigames/Poly/backdrop.jpg" ] || { echo "skipped: content/ is not made"; exit 0; }
source "$here/tests/extra/lib/golden.sh"

work=$(mktemp -d)
if [ -n "${KEEP_WORK:-}" ]; then echo "kept: $work"; else trap 'rm -rf "$work"' EXIT; fi
mkdir -p "$work/shots"
unset SDL_VIDEODRIVER
export SDL_AUDIODRIVER=dummy
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$here/tests/lsan.supp:print_suppressions=0}
scenarios='PackItGame.PawnsSpreadOntoTheirCells:PolyGame.DiamondsOnOffsetRows'
# One run; Xvfb with -noreset (see lib/x-run.sh).
PLAY_WINDOW=1 PLAY_SHOTS="$work/shots" xvfb-run -a -s "-screen 0 1024x768x24 -noreset" \
  "$build/Tanglor3Tests" --gtest_filter="$scenarios" > "$work/run.txt" 2>&1 || { tail -60 "$work/run.txt"; exit 1; }

failed=0
check() { # name, shot of the scenario, what it shows
  local full="$work/shots/$2.png" small="$work/$1-small.png"
  [ -f "$full" ] || { echo "no screenshot $2"; failed=1; return; }
  /usr/bin/convert "$full" -resize '128x96!' -strip "$small"
  ( check_golden "$1" "$small" "$full" 200 "$3" ) || failed=1
}
check packit-spread PackItGame.PawnsSpreadOntoTheirCells-packit-spread "the tray with three pawns home and two waiting"
check poly-half-filled PolyGame.DiamondsOnOffsetRows-poly-half-filled "the diamond board with three pieces home"
exit $failed
