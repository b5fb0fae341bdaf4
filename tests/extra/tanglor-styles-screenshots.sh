#!/usr/bin/env bash
# The main puzzle's styles won in a real X window (Xvfb), each by its scenario
# of tests/shell/TanglorStyles.play.cpp over plain object pictures (every
# object a square of its own colour), in one run: the applause of each must
# match tests/golden/tanglor-<style>-screen.png (at half size, see
# lib/golden.sh; the masks are lib/tanglor-applause.sh's).
# Called by test.sh with the build folder as $1. With --update-golden as $2
# the screenshots become the golden pictures (look at them first).
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$here/build/test}" && pwd)
update=${2:-}
source "$here/tests/extra/lib/tanglor-shots.sh"
source "$here/tests/extra/lib/tanglor-applause.sh"

play_scenarios 'TanglorGame.ThreesWonByClicks'
check_shot tanglor-threes TanglorGame.ThreesWonByClicks-tanglor-threes \
  "the applause of puzzle 6: the third copies left on the board" "${applause_masks[@]}"

# Doubles, compared at full size: no copy of either size may be left on the
# board around the last one.
play_scenarios 'TanglorGame.DoublesWonByClicks'
check_screen tanglor-doubles-screen "$work/shots/TanglorGame.DoublesWonByClicks-tanglor-doubles.png" \
  "the applause of puzzle 11: the board cleared of both sizes" "${applause_masks[@]}" || failed=1
exit $failed
