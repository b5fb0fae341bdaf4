#!/usr/bin/env bash
# The clock, the sliding tiles and the pairs game in a real X window (Xvfb),
# played by their scenarios: the clock face as style 1 starts (five discs
# upside down, the hand over the face), the tray of sliding tiles just
# scrambled (its numbers a plain sheet of colours, as the scenario reads
# them) and the first deal of pairs in full sight must match
# tests/golden/clock-face-screen.png, fifteen-tray-screen.png and
# pairs-shown-screen.png (the whole screen at full size, see lib/golden.sh).
# Called by test.sh with the build folder as $1. With --update-golden as $2
# the screenshots become the golden pictures (look at them first).
set -euo pipefail
source "$(dirname "$0")/lib/preamble.sh"
need content images/minigames/Clock/face.png
source "$here/tests/extra/lib/scenario-shots.sh"

play_scenarios 'ClockGame.FlippedDiscsTurnedUpright:FifteenGame.ClassicStyleSolvedThenTheNextPuzzle:MemThreeGame.TwoStagesClearedThenThreeStrikes'
check_shot clock-face ClockGame.FlippedDiscsTurnedUpright-clock-face "the clock face with five discs upside down"
check_shot fifteen-tray FifteenGame.ClassicStyleSolvedThenTheNextPuzzle-fifteen-tray "the scrambled tray of sliding tiles"
check_shot pairs-shown MemThreeGame.TwoStagesClearedThenThreeStrikes-pairs-shown "the first deal of pairs in full sight"
exit $failed
