#!/usr/bin/env bash
# The player and options dialogs in the game itself, in a real X window
# (Xvfb), the splash pages bypassed. A first start with the shipped players
# file (nobody has played): once the menu's opening is over, the Player
# button opens the player dialog, which asks for a name at once; the two dialogs on screen must match
# tests/golden/player-dialogs-screen.png (the dialogs at full size, see
# lib/golden.sh, without the input box where the caret blinks);
# OK with no name, "ann" once Ann is a player, and a name of seventeen
# letters show the name entry's refusals (name-empty, name-taken and
# name-too-long-screen.png: the reason under the box, the long name cut at
# twelve letters); six more players overflow the list, whose slider and down
# arrow then scroll it (player-list-slider, player-list-arrows-screen.png);
# Bo's Delete asks first (player-delete-question-screen.png) and its yes
# deletes him (player-deleted-screen.png); Ann chosen and Return close the
# list, and The Quest's page and its Play button lead into the game while
# the program keeps running. A second start: the options open and must match
# tests/golden/options-dialog-screen.png (the dialog at full size), their "?"
# shows the high-detail dialog (high-detail-screen.png), the music slider is
# dragged to the left, OK writes the new "musicvol" into game.cfg; then The
# Quest goes straight into the game, since Ann is remembered as the current
# player.
# Called by test.sh with the build folder as $1. With --update-golden as $2
# the screenshots of the dialogs become the golden pictures (look at them first).
set -euo pipefail
source "$(dirname "$0")/lib/preamble.sh"
need tool xvfb-run xdotool import compare convert
need program "$build/Tanglor3"
need content images/dialogs/button-play.png

# KEEP_WORK=1 keeps the game's folder, log and screenshots for a look.
make_work
source "$here/tests/extra/lib/x-run.sh"
game="$work/game"
make_game_folder "$game" players.cfg
printf '[game]\nsplashbypass=1\ncheckcpu=0\n' >> "$game/game.cfg"

cat > "$work/run.sh" <<'INNER'
#!/usr/bin/env bash
# Inside Xvfb. $WHAT "first": the player's name; "second": the options, then play.
source "$4" "$1" "$2" "$3"
# The game's screen has faded in (state 101) and it plays on until the
# step's first help shows, running still; a close request ends it with 0.
in_game_then_close() {
  wait_for "Splash state 101" || fail "the game did not start $1"
  plays_on "Help 1 shows"
  close_game
}
# What the menu's opening moves around the player dialog, and the caret's
# box in the name entry.
behind="0,0,1024,208 0,560,1024,208 0,208,288,352 736,208,288,352"
caret=372,338,281,37
# The pointer rests where it hides nothing.
away() { point_at 980 10; }
# A refused name's reason stands under the box for two seconds: too short a
# time to wait for a still screen (the caret blinks, the dialogs stand), and
# on a busy machine shorter than a screenshot may take. Once the program has
# drawn a frame since it refused (it has had the pointer moved a pixel
# since), it is stopped while the screen is shot: the shot shows the reason's
# gold text, or the reason had gone already and the name is offered again
# (Return), to be refused once more.
refusal_shot() {
  local text=$1 file=$2 x=979 n
  wait_for "$text" || exit 1
  for _ in 1 2 3 4 5; do
    point_at $x 10 || exit 1
    kill -STOP "$pid"
    retry import -window root "$file"
    kill -CONT "$pid"
    [ "$(/usr/bin/convert "$file" -crop 360x30+332+375 +repage -format "%[fx:maxima.r > 0.5]" info:)" = 1 ] && return 0
    x=$((1959 - x))
    n=$(($(said_times "$text") + 1))
    retry xdotool key Return
    until_true heard "$text" $n || fail "the name entry never refused again: $text"
  done
  fail "the reason for the refusal never showed"
}
# The middle of the player list's line k on the screen (24 pixels a line).
row_y() { echo $((284 + 24 * $1 + 12)); }
# A press just after a dialog comes or goes, or while one fades, is refused:
# the game says so, and press_until presses again.
# The Quest (entry 9), clicked until its page opens, then the Play button of
# its page once the doors are open (the page's gloam, top left, keeps
# turning).
play_the_quest() {
  press_until "The page of entry 9 opens" 1 click_at 514 362
  still_shot "$SHOTS/page-$WHAT.png" 0,0,151,126
  click_at 810 524
}
rm -f "$log"
open_game
away
wait_for "The main menu is open" || exit 1
if [ "$WHAT" = first ]; then
  click_at 722 694
  wait_for "Asking for a new player's name" || exit 1
  away
  # Both dialogs have faded in; the caret blinks in the name's box.
  still_shot "$shot" $behind $caret
  # OK with no name: refused, and why stands under the box for two seconds.
  retry xdotool key Return
  refusal_shot 'The name entry refuses "": Please type a name.' "$SHOTS/name-empty.png"
  retry xdotool type --delay 120 Ann
  retry xdotool key Return
  wait_for 'New player "Ann" added' || exit 1
  # The list's first line asks for another name: Ann's is taken, in any case.
  press_until "Asking for a new player's name" 2 click_at 450 "$(row_y 0)"
  retry xdotool type --delay 60 ann
  away
  retry xdotool key Return
  refusal_shot 'The name entry refuses "ann": That name is taken already.' "$SHOTS/name-taken.png"
  # Past twelve letters the box takes no more: the name is cut there.
  retry xdotool key BackSpace BackSpace BackSpace
  retry xdotool type --delay 60 Christabellamarie
  away
  still_shot "$SHOTS/name-too-long.png" $behind 498,339,5,35
  retry xdotool key Return
  wait_for 'New player "Christabella" added' || exit 1
  # Six more players: the list's nine lines overflow its eight.
  asked=3
  for name in Bo Cy Di Ed Flo Gus; do
    press_until "Asking for a new player's name" $asked click_at 450 "$(row_y 0)"
    asked=$((asked + 1))
    retry xdotool type --delay 30 "$name"
    retry xdotool key Return
    wait_for "New player \"$name\" added" || exit 1
  done
  # Gus, the last, is chosen and shown: the list stands scrolled by a line.
  # The slider's knob dragged to the top shows the first line again ...
  press_until 'Range: 1   pos: 0' 1 drag 706 436 706 300
  away
  still_shot "$SHOTS/list-slider.png" $behind
  # ... and the down arrow scrolls it back by a line.
  press_until 'Range: 1   pos: 1' 2 click_at 706 464
  away
  still_shot "$SHOTS/list-arrows.png" $behind
  # Bo chosen and Delete pressed: the question names him; its yes deletes
  # his line, nobody else's.
  click_at 450 "$(row_y 2)"
  press_until 'Asking before player "Bo" is deleted' 1 click_at 512 516
  away
  still_shot "$SHOTS/delete-question.png" $behind
  press_until 'Player "Bo" deleted' 1 click_at 436 436
  away
  still_shot "$SHOTS/player-deleted.png" $behind
  # Ann chosen: Play closes the list.
  click_at 450 "$(row_y 1)"
  retry xdotool key Return
  play_the_quest
  in_game_then_close "after the new player"
  exit 0
fi
# The options: drag the music slider's knob to the left end, then OK.
click_at 342 694
# The menu's opening goes on around the dialog.
around_options="0,0,1024,148 0,620,1024,148 0,148,288,472 736,148,288,472"
still_shot "$shot" $around_options
# The "?" beside High detail explains it in a dialog over the options; OK
# (Return) closes it, and the options stand as they did.
click_at 512 404
away
wait_for "The high-detail dialog shows" || exit 1
still_shot "$SHOTS/high-detail.png" $around_options
retry xdotool key Return
wait_for_screen "$shot" 304,260,416,248 || fail "the options never showed again as before the high-detail dialog"
# The high-detail dialog goes when its fade-out ends, as the options show
# again, and a press just then is refused: the drag is made again when the
# game says so.
drag_taken drag "$KNOB_X" "$KNOB_Y" "$TRACK_LEFT" "$KNOB_Y" $(((KNOB_X - TRACK_LEFT + 19) / 20))
click_at "$OK_X" "$OK_Y"
wait_for "The changed options are written" || exit 1
# Ann is remembered: The Quest goes straight into the game.
play_the_quest
in_game_then_close "after The Quest's Play button"
grep -q "Asking for a new player's name" "$log" && fail "the game asked for a player again"
exit 0
INNER
chmod +x "$work/run.sh"

data="$XDG_DATA_HOME/Brindlewick/Tanglor3"
export SHOTS=$work
run() { WHAT=$1 run_in_x "$work/run.sh" "$game" "$2"; }

run first "$work/first.png"

# The options dialog (456 x 480) is centred on the 1024 x 768 window: its
# music slider's track (200 pixels) starts at 208,120 inside it.
# The game writes its files with carriage returns.
musicvol() { grep '^musicvol=' "$1" 2>/dev/null | tr -d '\r'; }
before=$(musicvol "$data/game.cfg")
before=${before:-$(musicvol "$game/game.cfg")}
left=$(( (1024 - 456) / 2 + 208 )) top=$(( (768 - 480) / 2 + 120 ))
volume=${before#musicvol=}
export KNOB_X=$(( left + 8 + 184 * volume * 100 / 128 / 100 )) KNOB_Y=$(( top + 12 ))
export TRACK_LEFT=$(( left - 10 )) OK_X=$(( (1024 - 456) / 2 + 372 )) OK_Y=$(( (768 - 480) / 2 + 436 ))
run second "$work/options.png"
after=$(musicvol "$data/game.cfg")
echo "game.cfg: $before before, ${after:-nothing} after"
# Dragged to the left end of its track, the music is silent.
if [ "$after" != musicvol=0 ]; then
  cp "$work/options.png" "$here/build/player-dialogs-options.png"
  echo "OK did not write a silent music volume (the options: build/player-dialogs-options.png)"
  exit 1
fi

source "$here/tests/extra/lib/golden.sh"
failed=0
check_screen player-dialogs-screen "$work/first.png" "the player dialog and the name entry" \
  only 288,208,448,352 "the menu's opening goes on behind the dialogs" \
  mask 372,338,281,37 "the caret blinks in the name's box" || failed=1
check_screen options-dialog-screen "$work/options.png" "the options dialog" \
  only 288,148,448,472 "the menu's opening goes on behind the dialog" || failed=1
behind=(only 288,208,448,352 "the menu's opening goes on behind the dialogs")
caret="the caret blinks after the name"
check_screen name-empty-screen "$work/name-empty.png" "the name entry refusing an empty name" \
  "${behind[@]}" mask 378,339,5,35 "$caret" || failed=1
check_screen name-taken-screen "$work/name-taken.png" "the name entry refusing Ann's name typed again" \
  "${behind[@]}" mask 416,339,5,35 "$caret" || failed=1
check_screen name-too-long-screen "$work/name-too-long.png" "a long name cut at twelve letters" \
  "${behind[@]}" mask 498,339,5,35 "$caret" \
  mask 380,384,264,30 "the taken name's reason may still show for its two seconds on a slow machine" || failed=1
check_screen player-list-slider-screen "$work/list-slider.png" "the list of players scrolled to its top by the slider" \
  "${behind[@]}" || failed=1
check_screen player-list-arrows-screen "$work/list-arrows.png" "the list of players a line down by its arrow" \
  "${behind[@]}" || failed=1
check_screen player-delete-question-screen "$work/delete-question.png" "the question before Bo is deleted" \
  "${behind[@]}" || failed=1
check_screen player-deleted-screen "$work/player-deleted.png" "the list of players without Bo" \
  "${behind[@]}" || failed=1
check_screen high-detail-screen "$work/high-detail.png" "the high-detail dialog over the options" \
  only 288,148,448,472 "the menu's opening goes on behind the dialog" || failed=1
golden_updating && exit 0
[ $failed -eq 0 ] || exit 1
echo "12 passed, 0 failed"
