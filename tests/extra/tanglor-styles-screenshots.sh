#!/usr/bin/env bash
# The main puzzle's styles won in a real X window (Xvfb), each by its scenario
# of tests/shell/TanglorStyles.play.cpp over plain object pictures (every
# object a square of its own colour), in one run: the applause of each must
# match tests/golden/tanglor-<style>-screen.png at full size (the masks are
# lib/tanglor-applause.sh's, and those stated beside a check).
# Called by test.sh with the build folder as $1. With --update-golden as $2
# the screenshots become the golden pictures (look at them first).
set -euo pipefail
source "$(dirname "$0")/lib/preamble.sh"
source "$here/tests/extra/lib/tanglor-shots.sh"
source "$here/tests/extra/lib/tanglor-applause.sh"

play_scenarios 'TanglorGame.ThreesWonByClicks:TanglorGame.BoxesWonByClicks:TanglorGame.SlicesWonByClicks:TanglorGame.DoublesWonByClicks'

# At full size, as every board of the main puzzle: the pieces left around the last one.
check_board() {
  local name=$1 scenario=$2 what=$3
  shift 3
  check_screen "tanglor-$name-screen" "$work/shots/$scenario-tanglor-$name.png" "$what" "$@" || failed=1
}

check_board threes TanglorGame.ThreesWonByClicks \
  "the applause of puzzle 6: the third copies left on the board" "${applause_masks[@]}"

check_board boxes TanglorGame.BoxesWonByClicks \
  "the applause of puzzle 9: the singles left on the board" "${applause_masks[@]}" \
  mask 450,188,124,124 "the last object matched is the one the boxes drew last, and their draws follow the belt's timing" \
  mask 127,568,770,88 "the last match's box sinks through these rows while the applause stands"

check_board slices TanglorGame.SlicesWonByClicks \
  "the applause of puzzle 10: the singles left around the last slice match" "${applause_masks[@]}" \
  mask 450,188,124,124 "the last piece is the last partner the belt fed, a random pick"

# No copy of either size may be left on the board around the last one.
check_board doubles TanglorGame.DoublesWonByClicks \
  "the applause of puzzle 11: the board cleared of both sizes" "${applause_masks[@]}"
exit $failed
