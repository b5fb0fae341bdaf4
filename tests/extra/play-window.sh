#!/usr/bin/env bash
# The play scenario that wins the empty game (tests/unbuilt/FullPicGame.play.cpp)
# again in a real X window (Xvfb) instead of SDL's dummy driver: the game
# forced through game.cfg, its screen taken from the X server, won with the
# developer key, left for the menu. The screen must match the golden picture
# tests/golden/fullpic-screen.png (the whole screen at full size, see
# lib/golden.sh).
# Called by test.sh with the build folder as $1. With --update-golden as $2
# this run's screenshot becomes the golden picture (look at it first).
set -euo pipefail
source "$(dirname "$0")/lib/preamble.sh"
scenario=FullPicGame.WonWithTheDeveloperKeyThenTheNextPuzzle
need tool xvfb-run import compare convert
need program "$build/Tanglor3Tests"
need content images/minigames/FullPic/backdrop.jpg

make_work
source "$here/tests/extra/lib/golden.sh"
source "$here/tests/extra/lib/x-run.sh"
export PLAY_WINDOW=1 PLAY_SHOTS="$work"

ran=0
x_run "$build/Tanglor3Tests" --gtest_filter="$scenario" > "$work/run.txt" 2>&1 && ran=1
grep -E '^play |^\[  (FAILED|     OK) ' "$work/run.txt" || true
[ $ran -eq 1 ] || { echo "the scenario failed in a real window:"; tail -60 "$work/run.txt"; exit 1; }

shot="$work/$scenario-screen.png"
[ -f "$shot" ] || { echo "the scenario took no screenshot"; exit 1; }
check_screen fullpic-screen "$shot" "the empty game's screen under the HUD"
golden_updating || echo "1 passed, 0 failed"
