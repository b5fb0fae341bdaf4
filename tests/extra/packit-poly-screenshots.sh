#!/usr/bin/env bash
# The packing and polyomino puzzles in a real X window (Xvfb), played by
# their scenarios: the tray with three pawns spread on their cells and the
# diamond board half filled must match tests/golden/packit-spread-screen.png
# and tests/golden/poly-half-filled-screen.png (the whole screen at full size, see lib/golden.sh).
# Called by test.sh with the build folder as $1. With --update-golden as $2
# the screenshots become the golden pictures (look at them first).
set -euo pipefail
source "$(dirname "$0")/lib/preamble.sh"
need content images/minigames/Poly/backdrop.jpg
source "$here/tests/extra/lib/scenario-shots.sh"

play_scenarios 'PackItGame.PawnsSpreadOntoTheirCells:PolyGame.DiamondsOnOffsetRows'
check_shot packit-spread PackItGame.PawnsSpreadOntoTheirCells-packit-spread "the tray with three pawns home and two waiting" \
  mask 676,10,152,36 "the HUD's clock shows how long the run took"
check_shot poly-half-filled PolyGame.DiamondsOnOffsetRows-poly-half-filled "the diamond board with three pieces home"
exit $failed
