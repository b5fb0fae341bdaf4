#!/usr/bin/env bash
# The lights board after its scramble and the story book's last page in a
# real X window (Xvfb): the scripted player's scenarios take the pictures
# (PLAY_SHOTS), which must match tests/golden/lights-board-screen.png and
# story-page8-screen.png (see lib/golden.sh).
# Called by test.sh with the build folder as $1. With --update-golden as $2
# the pictures become the golden ones (look at them first).
set -euo pipefail
source "$(dirname "$0")/lib/preamble.sh"
need content images/minigames/Lights/lights.png
source "$here/tests/extra/lib/scenario-shots.sh"

play_scenarios 'LightsOut.WonWithTwoStates:Story.OpensAtTheLastPage'
check_shot lights-board LightsOut.WonWithTwoStates-board "the scrambled lights board"
check_shot story-page8 Story.OpensAtTheLastPage-page8 "the story book's last page" \
  mask 10,24,72,72 "the picture spinning in the corner"
exit $failed
