#!/usr/bin/env bash
# The picture strips in a real X window (Xvfb), played by their scenarios:
# the horizontal strips just shuffled and the post card half solved must
# match tests/golden/picone-shuffled-screen.png and
# tests/golden/picone-half-card-screen.png (the whole screen at full size, see lib/golden.sh).
# Called by test.sh with the build folder as $1. With --update-golden as $2
# the screenshots become the golden pictures (look at them first).
set -euo pipefail
source "$(dirname "$0")/lib/preamble.sh"
need content images/minigames/Sliders/backdrop.jpg
source "$here/tests/extra/lib/scenario-shots.sh"

play_scenarios 'PicOneGame.HorizontalStripsPutInOrder:PicOneGame.PostCardSwappedHome'
check_shot picone-shuffled PicOneGame.HorizontalStripsPutInOrder-picone-shuffled "the shuffled horizontal strips"
check_shot picone-half-card PicOneGame.PostCardSwappedHome-picone-half-card "the post card half solved" \
  mask 676,10,152,36 "the HUD's clock shows how long the run took"
exit $failed
