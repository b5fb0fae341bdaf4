#!/usr/bin/env bash
# The main puzzle's styles won in a real X window (Xvfb), each by its scenario
# of tests/shell/TanglorStyles.play.cpp over plain object pictures (every
# object a square of its own colour), in one run: the applause of each must
# match tests/golden/tanglor-<style>-screen.png (at half size, see
# lib/golden.sh; the masks are lib/tanglor-applause.sh's; the slices' at full size).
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

play_scenarios 'TanglorGame.BoxesWonByClicks'
check_shot tanglor-boxes TanglorGame.BoxesWonByClicks-tanglor-boxes \
  "the applause of puzzle 9: the singles left on the board" "${applause_masks[@]}" \
  mask 450,188,124,124 "the last object matched is the one the boxes drew last, and their draws follow the belt's timing" \
  mask 127,568,770,88 "the last match's box sinks through these rows while the applause stands"

play_scenarios 'TanglorGame.SlicesWonByClicks'
# Full size, as the other styles' boards: the singles left around the last piece.
check_screen tanglor-slices-screen "$work/shots/TanglorGame.SlicesWonByClicks-tanglor-slices.png" \
  "the applause of puzzle 10: the singles left around the last slice match" "${applause_masks[@]}" \
  mask 450,188,124,124 "the last piece is the last partner the belt fed, a random pick" || failed=1

# Doubles, compared at full size: no copy of either size may be left on the
# board around the last one.
play_scenarios 'TanglorGame.DoublesWonByClicks'
check_screen tanglor-doubles-screen "$work/shots/TanglorGame.DoublesWonByClicks-tanglor-doubles.png" \
  "the applause of puzzle 11: the board cleared of both sizes" "${applause_masks[@]}" || failed=1
exit $failed
