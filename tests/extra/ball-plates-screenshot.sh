#!/usr/bin/env bash
# The ball puzzle and the plates solitaire in a real X window (Xvfb), as the
# scripted player leaves them (tests/minigames/*.play.cpp):
# - the ball board half won, the pieces left waiting whole in the rack and
#   one of them held beside it at its full size, must match
#   tests/golden/ball-drag-screen.png (the HUD's clock masked);
# - a stacked plates table as it is dealt must match
#   tests/golden/plates-stacked-screen.png (the HUD's clock masked);
# - the plates led into a dead end, the game dimmed behind its menu of no
#   moves, must match tests/golden/plates-no-moves-screen.png, and over the
#   first table the HUD's "paused" popup, its rules, its level chooser (whole
#   below the top bar, its Close button below it) and the menu button's
#   question (tests/shell/GameHud.play.cpp) must match hud-paused-screen.png,
#   hud-rules-screen.png, hud-chooser-screen.png and hud-question-screen.png.
# Each at full size (see lib/golden.sh), its masks beside it.
# Called by test.sh with the build folder as $1. With --update-golden as $2
# the shots become the golden pictures (look at them first).
set -euo pipefail
source "$(dirname "$0")/lib/preamble.sh"
need content images/minigames/Plates/backdrop.jpg
source "$here/tests/extra/lib/scenario-shots.sh"

play_scenarios 'BallGame.SolidBoardWonPieceByPiece:PlatesGame.StackedTableShown:PlatesGame.DeadEndTakesTheLastGroupBack:GameHud.PausedRulesAndLevelChooser'
check_shot ball-drag BallGame.SolidBoardWonPieceByPiece-middrag "the ball board with a piece held at full size" \
  mask 676,10,152,36 "the HUD's clock shows how long the run took"
check_shot plates-stacked PlatesGame.StackedTableShown-table "the stacked plates table"
check_shot plates-no-moves PlatesGame.DeadEndTakesTheLastGroupBack-no-moves "the menu of no moves over the dimmed plates"
hud=GameHud.PausedRulesAndLevelChooser
check_shot hud-paused $hud-paused "the paused popup over the dimmed plates"
check_shot hud-rules $hud-rules "the plates' own rules page over the plates"
check_shot hud-chooser $hud-chooser "the level chooser dropped over the plates"
check_shot hud-question $hud-question "the question before the table in play is left, the plates in sight behind it"
exit $failed
