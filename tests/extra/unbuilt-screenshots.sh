#!/usr/bin/env bash
# The clock, the sliding tiles and the pairs game in a real X window (Xvfb),
# played by their scenarios: the clock face as style 1 starts (five discs
# upside down, the hand over the face), the tray of sliding tiles just
# scrambled and the first deal of pairs in full sight must match
# tests/golden/clock-face-screen.png, fifteen-tray-screen.png and
# pairs-shown-screen.png (the whole screen at 128 x 96).
# Called by test.sh with the build folder as $1. With --update-golden as $2
# the screenshots become the golden pictures (look at them first).
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$here/build/test}" && pwd)
update=${2:-}
for tool in xvfb-run import compare convert; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is missing"; exit 0; }
done
[ -f "$here/content/images/minigames/Clock/face.png" ] || { echo "skipped: content/ is not made"; exit 0; }
source "$here/tests/extra/lib/golden.sh"

work=$(mktemp -d)
if [ -n "${KEEP_WORK:-}" ]; then echo "kept: $work"; else trap 'rm -rf "$work"' EXIT; fi
mkdir -p "$work/shots"
unset SDL_VIDEODRIVER
export SDL_AUDIODRIVER=dummy
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$here/tests/lsan.supp:print_suppressions=0}
scenarios='ClockGame.FlippedDiscsTurnedUpright:FifteenGame.ClassicStyleSolvedThenTheNextPuzzle:MemThreeGame.TwoStagesClearedThenThreeStrikes'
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
check clock-face ClockGame.FlippedDiscsTurnedUpright-clock-face "the clock face with five discs upside down"
check fifteen-tray FifteenGame.ClassicStyleSolvedThenTheNextPuzzle-fifteen-tray "the scrambled tray of sliding tiles"
check pairs-shown MemThreeGame.TwoStagesClearedThenThreeStrikes-pairs-shown "the first deal of pairs in full sight"
exit $failed
