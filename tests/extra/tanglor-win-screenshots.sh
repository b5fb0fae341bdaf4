#!/usr/bin/env bash
# The main puzzle won in a real X window (Xvfb), played by its scenarios over
# plain object pictures (every object a square of its own colour): the
# applause of puzzle 1 and the quest's results with their OK button must match
# tests/golden/tanglor-applause-screen.png and
# tests/golden/tanglor-results-screen.png (at half size, see lib/golden.sh: the belt
# keeps turning with the matched pieces on it, and the clock and the lap
# lights show how long the run took, so they are masked).
# Called by test.sh with the build folder as $1. With --update-golden as $2
# the screenshots become the golden pictures (look at them first).
set -euo pipefail
source "$(dirname "$0")/lib/preamble.sh"
source "$here/tests/extra/lib/tanglor-shots.sh"

play_scenarios 'TanglorGame.PuzzleOneWonByClicks:TanglorGame.QuestResultsCountUpAndOkMovesOn'
moving=(mask 0,0,1024,56 "the HUD's clock and lap lights show how long the run took"
  mask 0,656,1024,112 "the belt keeps turning with the matched pieces on it")
# The applause is shot as the game logs it: the singles still stand and the
# last piece shows in the middle until the flare's steps end.
source "$here/tests/extra/lib/tanglor-applause.sh"
check_shot tanglor-applause TanglorGame.PuzzleOneWonByClicks-tanglor-applause "the applause: the last piece in the middle over the singles" \
  "${applause_masks[@]}"
check_shot tanglor-results TanglorGame.QuestResultsCountUpAndOkMovesOn-tanglor-results "the quest's results counted up, with OK" \
  "${moving[@]}" mask 840,226,170,32 "the puzzle score counts the run's time" \
  mask 840,372,170,32 "the lap bonus counts the laps the run had left" mask 840,496,170,32 "so does the new total" \
  "${results_rim[@]}"
exit $failed
