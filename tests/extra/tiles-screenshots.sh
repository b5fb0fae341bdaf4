#!/usr/bin/env bash
# The tile games in a real X window (Xvfb), played by their scenarios: the
# jigsaw half built (three of its six pieces home, the rest waiting in their
# column) and the edge board just scrambled must match
# tests/golden/jigsaw-half-built-screen.png and
# tests/golden/gapwar-scrambled-screen.png (the whole screen at full size, see lib/golden.sh).
# Called by test.sh with the build folder as $1. With --update-golden as $2
# the screenshots become the golden pictures (look at them first).
set -euo pipefail
source "$(dirname "$0")/lib/preamble.sh"
need content images/jigsaw/pc11.jpg
source "$here/tests/extra/lib/scenario-shots.sh"

play_scenarios 'JigsawGame.SingleCellsFoundByColour:GapWarGame.WonByTurnsAndExchanges'
check_shot jigsaw-half-built JigsawGame.SingleCellsFoundByColour-jigsaw-half-built "the jigsaw with three pieces home" \
  mask 676,10,152,36 "the HUD's clock shows how long the run took"
check_shot gapwar-scrambled GapWarGame.WonByTurnsAndExchanges-gapwar-scrambled "the scrambled edge board"
exit $failed
