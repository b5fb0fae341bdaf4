#!/usr/bin/env bash
# The main puzzle's other looks played in a real X window (Xvfb) by their
# scenarios (tests/shell/TanglorRuns.play.cpp) over plain object pictures
# (every object a square of its own colour), in one run: each board as it
# stands once laid must match its golden picture at full size. The HUD's
# clock counts the time the game took to reach the shot, and the belt below
# the board keeps turning: both are masked.
# Called by test.sh with the build folder as $1. With --update-golden as $2
# the screenshots become the golden pictures (look at them first).
set -euo pipefail
source "$(dirname "$0")/lib/preamble.sh"
source "$here/tests/extra/lib/tanglor-shots.sh"

play_scenarios 'TanglorRuns.SplitHalvesWonByClicks:TanglorRuns.GloamsWonByClicks:TanglorRuns.StarsLetAPieceBeDragged:TanglorRuns.TilesPuzzleWonByClicks:TanglorGame.QuestRunAsShippedWithMusicAndHelps:TanglorGame.GridQuestStepWonAsShipped:TanglorGame.OddOnesOutWonByClicks'
moving=(mask 676,10,152,34 "the HUD's clock shows how long the game took to get there"
  mask 0,656,1024,112 "the belt keeps turning")
# Full size: the pieces are thin strips a half-size picture would blur.
check_screen tanglor-split-screen "$work/shots/TanglorRuns.SplitHalvesWonByClicks-tanglor-split.png" \
  "the split halves laid, each a thin strip of its object's colour" "${moving[@]}" || failed=1
check_screen tanglor-gloams-screen "$work/shots/TanglorRuns.GloamsWonByClicks-tanglor-gloams.png" \
  "the five gloam targets above the board, the gloams among the pieces" "${moving[@]}" || failed=1
check_screen tanglor-stars-screen "$work/shots/TanglorRuns.StarsLetAPieceBeDragged-tanglor-stars.png" \
  "the stars' puzzle laid, before its stars come" "${moving[@]}" || failed=1
check_screen tanglor-tiles-screen "$work/shots/TanglorRuns.TilesPuzzleWonByClicks-tanglor-tiles.png" \
  "the picture tiles' puzzle laid" "${moving[@]}" || failed=1
# The quest's first step as shipped (tests/shell/TanglorQuest.play.cpp): its
# first help over the laid board, at full size for the help's words.
check_screen tanglor-help-screen "$work/shots/TanglorGame.QuestRunAsShippedWithMusicAndHelps-tanglor-help.png" \
  "the first help's panel, its words and its Got it button over the laid board" \
  mask 0,656,1024,112 "the belt keeps turning" || failed=1
# The quest's grid step as shipped (tests/shell/TanglorGrid.play.cpp): every
# piece in a socket of the board, the backdrop where the board leaves the
# screen bare; then its results, without a lap bonus and with nothing of the
# play left over the panel. Nothing moves in either: no mask.
check_screen tanglor-grid-screen "$work/shots/TanglorGame.GridQuestStepWonAsShipped-tanglor-grid.png" \
  "the grid's 71 pieces apart in their sockets, the backdrop around the board" || failed=1
check_screen tanglor-grid-results-screen "$work/shots/TanglorGame.GridQuestStepWonAsShipped-tanglor-grid-results.png" \
  "the grid's results: no lap bonus row, the panel's title clear, the backdrop below" || failed=1
# The odd ones out: its own label of the hint count, which counts hints.
check_screen tanglor-odd-ones-screen "$work/shots/TanglorGame.OddOnesOutWonByClicks-tanglor-odd-ones.png" \
  "the odd ones out's board laid, \"Hints\" beside the hint count on the top panel" "${moving[@]}" || failed=1
exit $failed
