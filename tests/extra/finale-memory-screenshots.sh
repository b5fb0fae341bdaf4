#!/usr/bin/env bash
# The finale and the memory game in a real X window (Xvfb), played by their
# scenarios: the finale's first help (the panel over the words in their
# corners), its last help over the gathered gallery, the gallery standing
# whole (each creature in its frame, none dissolving yet), and the memory game's
# first question (the grid dark, six candidates in their answer boxes) and
# its first help as the quest's step (the panel over the empty boxes, the
# task whole under the clock) must match tests/golden/finale-help-screen.png,
# finale-gallery-screen.png, finale-frames-screen.png, memory-question-screen.png and
# memory-quest-help-screen.png (the whole screen at full size, see lib/golden.sh).
# Called by test.sh with the build folder as $1. With --update-golden as $2
# the screenshots become the golden pictures (look at them first).
set -euo pipefail
source "$(dirname "$0")/lib/preamble.sh"
need content images/help/panel.png
source "$here/tests/extra/lib/scenario-shots.sh"

play_scenarios 'Finale.PlayedToTheEndByPointing:MemOneGame.EveryStageWonByMemory:MemOneGame.QuestStepOpensWithItsOwnHelp'
check_shot finale-help Finale.PlayedToTheEndByPointing-first-help "the finale's first help over the words"
check_shot finale-gallery Finale.PlayedToTheEndByPointing-gallery-help "the finale's last help over the gallery"
check_shot finale-frames Finale.PlayedToTheEndByPointing-gallery "the finale's gallery, each creature in its frame"
check_shot memory-question MemOneGame.EveryStageWonByMemory-question "the memory game's first question" \
  mask 676,10,152,36 "the HUD's clock shows how long the run took"
check_shot memory-quest-help MemOneGame.QuestStepOpensWithItsOwnHelp-quest-help "the quest's memory step opening with its own help"
exit $failed
