#!/usr/bin/env bash
# A new player's tour of the game in one start, in a real X window (Xvfb),
# played by the scenario Tour.EveryScreenAPlayerMeets
# (tests/shell/Tour.play.cpp): the menu after its opening, each entry's info
# page and first screen, the pause popup, the quest's first help, its
# results panel and its closing help. Each shot must match its golden picture
# tests/golden/tour-NAME.png at full size (see lib/golden.sh); masked is only
# what moves by design: the page's turning gloam, the HUD's clock, the main
# puzzle's belt, the story book's bobbing gloam, the lights' opening flicker.
# Each shot may differ from its golden in a few stray pixels only (not the
# usual 0.2 % of the screen, which a shortened line of text or a moved
# button stays within): a changed word fails.
# Called by test.sh with the build folder as $1. With --update-golden as $2
# the shots become the golden pictures (look at each of them first).
set -euo pipefail
source "$(dirname "$0")/lib/preamble.sh"
need content images/interface/MainMenu/play.png
source "$here/tests/extra/lib/scenario-shots.sh"

play_scenarios 'Tour.EveryScreenAPlayerMeets'
page=(mask 0,0,151,126 "the page's gloam keeps turning")
clock=(mask 676,10,152,36 "the HUD's clock counts")
belt=(mask 0,656,1024,112 "the main puzzle's belt keeps turning")
# The lap bonus and the new total count the laps the belt ran while the heap was cleared.
laps=(mask 820,375,180,30 "the lap bonus counts the laps the belt ran" mask 820,497,180,30 "so does the new total")
# The pause stops the game's clock while the pause button's hover label
# still fades: it stands at whatever shade it had then.
label=(mask 720,60,120,40 "the pause button's hover label stands at the shade the pause caught")
bob=(mask 16,28,64,64 "the story book's gloam bobs by the title")
# Under the first help the lights still show their opening flicker, whose
# colours are drawn before the puzzle's seed: they follow how long the
# screens before took. The lights beside the help's panel are masked (the
# warm-up tour's first step, and the grand tour's, the player's first lights).
flicker=(mask 270,116,490,77 "the lights above the help flicker in unseeded colours"
  mask 270,394,490,222 "so do the lights below it")

# tour_shot NAME WHAT [WORDS...]: the shot NAME (less "tour-") against
# tests/golden/NAME.png at full size.
tour_shot() {
  local name=$1 what=$2
  shift 2
  check_screen "$name" "$work/shots/Tour.EveryScreenAPlayerMeets-${name#tour-}.png" "$what" \
    allow 60 "the screens stand still: a word or a button out of place differs by far more" "$@" || failed=1
}

tour_shot tour-menu "the menu once its opening is over: every entry on its crate, the welcome"
tour_shot tour-info-1 "Lights Out's info page: its levels, picture, words and Play" "${page[@]}"
tour_shot tour-info-2 "Memory's info page" "${page[@]}"
tour_shot tour-info-3 "Ball Lines' info page" "${page[@]}"
tour_shot tour-info-4 "Sudoku Balls' info page" "${page[@]}"
tour_shot tour-info-5 "Plates' info page" "${page[@]}"
tour_shot tour-info-6 "Gap War's info page" "${page[@]}"
tour_shot tour-info-7 "Story Book's info page" "${page[@]}"
tour_shot tour-info-8 "Warm-Up Tour's info page" "${page[@]}"
tour_shot tour-info-9 "The Quest's info page" "${page[@]}"
tour_shot tour-info-10 "Mind Tour's info page" "${page[@]}"
tour_shot tour-info-11 "Finale's info page" "${page[@]}"
tour_shot tour-info-12 "Picture Strips' info page" "${page[@]}"
tour_shot tour-info-13 "Jigsaw's info page" "${page[@]}"
tour_shot tour-info-14 "Picture Tour's info page" "${page[@]}"
tour_shot tour-info-15 "Grand Tour's info page" "${page[@]}"
tour_shot tour-info-16 "Tanglor Tour's info page" "${page[@]}"
tour_shot tour-info-17 "Tanglor's info page" "${page[@]}"
tour_shot tour-first-1 "Lights Out's first board under the HUD" "${clock[@]}"
tour_shot tour-pause "the pause popup over the dimmed Lights Out board" "${label[@]}"
tour_shot tour-first-2 "Memory's first round under its rules, the player's first game of it" "${clock[@]}"
tour_shot tour-first-3 "Ball Lines' first board and its rack under its first help" "${clock[@]}"
tour_shot tour-first-4 "Sudoku Balls' first board and its rack under its first help" "${clock[@]}"
tour_shot tour-first-5 "Plates' first table, met in the mind tour: no help" "${clock[@]}"
tour_shot tour-first-6 "Gap War's first board under its first help" "${clock[@]}"
tour_shot tour-first-7 "the story book at the chapter the quest has reached: the second" "${bob[@]}"
tour_shot tour-first-8 "the warm-up tour's first step: Lights Out, met in the quest, with no help" "${clock[@]}" "${flicker[@]}"
tour_shot tour-first-9 "the quest's first step: the laid heap under the first help" "${clock[@]}" "${belt[@]}"
tour_shot tour-results "the quest step's results counted up, with their OK" "${clock[@]}" "${belt[@]}" "${laps[@]}" "${results_rim[@]}"
tour_shot tour-step-help "the quest step's closing help after the results" "${clock[@]}" "${belt[@]}" "${laps[@]}" "${results_rim[@]}"
tour_shot tour-first-10 "the mind tour's first step: a Plates table" "${clock[@]}"
tour_shot tour-first-11 "the finale's gallery under its first help"
tour_shot tour-first-12 "Picture Strips' first picture in strips" "${clock[@]}"
tour_shot tour-first-13 "the jigsaw's first board and rack" "${clock[@]}"
tour_shot tour-first-14 "the picture tour's first step: Picture Strips" "${clock[@]}"
tour_shot tour-first-15 "the grand tour's first step: Lights Out's third puzzle under its own help, presses reaching two cells (the player's first lights)" "${clock[@]}" "${flicker[@]}"
tour_shot tour-first-16 "the Tanglor tour's first step: the laid heap under the first help" "${clock[@]}" "${belt[@]}"
tour_shot tour-first-17 "the main puzzle's first heap in free play under its first help" "${clock[@]}" "${belt[@]}"
golden_updating && exit 0
[ $failed -eq 0 ] || exit 1
echo "38 passed, 0 failed"
