#!/usr/bin/env bash
# The player and options dialogs in the game itself, in a real X window
# (Xvfb), the splash pages bypassed. A first start with the shipped players
# file (nobody has played): once the menu's opening is over, the Player
# button opens the player dialog, which asks for a name at once; the two dialogs on screen must match
# tests/golden/player-dialogs-screen.png (the dialogs at full size, see
# lib/golden.sh, without the input box where the caret blinks);
# "Ann" and Return make her the player, Return again closes the list, and
# The Quest's page and its Play button lead into the game while the
# program keeps running. A second
# start: the options open and must match tests/golden/options-dialog-screen.png
# (the dialog at full size), the music slider is dragged to the left, OK writes the new
# "musicvol" into game.cfg; then The Quest goes straight into the game, since
# Ann is remembered as the current player.
# Called by test.sh with the build folder as $1. With --update-golden as $2
# the screenshots of the dialogs become the golden pictures (look at them first).
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$here/build/test}" && pwd)
update=${2:-}
for tool in xvfb-run xdotool import compare convert; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is missing"; exit 0; }
done
[ -f "$here/content/images/dialogs/button-play.png" ] || { echo "skipped: content/ is not made"; exit 0; }

work=$(mktemp -d)
# KEEP_WORK=1 keeps the game's folder, log and screenshots for a look.
if [ -n "${KEEP_WORK:-}" ]; then echo "kept: $work"; else trap 'rm -rf "$work"' EXIT; fi
game="$work/game"
mkdir -p "$game"
(cd "$here/content" && cp -r cfg images fonts sounds music game.cfg players.cfg "$game/")
printf '[game]\nsplashbypass=1\ncheckcpu=0\n' >> "$game/game.cfg"

cat > "$work/run.sh" <<'INNER'
#!/usr/bin/env bash
# Inside Xvfb. $WHAT "first": the player's name; "second": the options, then play.
source "$4" "$1" "$2" "$3"
fail() { echo "$1"; tail -30 "$log" "$folder/output.txt" 2>/dev/null; kill -9 $pid 2>/dev/null; exit 1; }
click() { retry xdotool mousemove "$1" "$2"; sleep 0.2; retry xdotool click 1; }
# The game has started (state 100) and keeps running; a close request ends it with 0.
in_game_then_close() {
  wait_for "Splash state 100" || exit 1
  sleep 0.5
  kill -0 $pid 2>/dev/null || fail "the game ended when it should have started ($1)"
  kill -TERM $pid
  status=0
  wait $pid || status=$?
  [ $status -eq 0 ] || fail "the game ended with $status"
}
# The Quest (entry 9), then the Play button of its page once the doors are open.
play_the_quest() {
  click 514 362
  sleep 3.5
  click 810 524
}
rm -f "$log"
open_game
# The pointer rests where it hides nothing.
retry xdotool mousemove 980 10
wait_for "The main menu is open" || exit 1
if [ "$WHAT" = first ]; then
  click 722 694
  wait_for "Asking for a new player's name" || exit 1
  retry xdotool mousemove 980 10
  # Both dialogs have faded in; the caret blinks in the name's box.
  still_shot "$shot" 0,0,1024,208 0,560,1024,208 0,208,288,352 736,208,288,352 372,338,281,37
  retry xdotool type --delay 120 Ann
  retry xdotool key Return
  wait_for 'New player "Ann" added' || exit 1
  # Ann stands chosen in the list: its Play closes it.
  sleep 1
  retry xdotool key Return
  sleep 1
  play_the_quest
  in_game_then_close "after the new player"
  exit 0
fi
# The options: drag the music slider's knob to the left end, then OK.
click 342 694
# The menu's opening goes on around the dialog.
still_shot "$shot" 0,0,1024,148 0,620,1024,148 0,148,288,472 736,148,288,472
retry xdotool mousemove "$KNOB_X" "$KNOB_Y"
sleep 0.2
retry xdotool mousedown 1
for x in $(seq "$KNOB_X" -20 "$TRACK_LEFT"); do retry xdotool mousemove "$x" "$KNOB_Y"; sleep 0.05; done
retry xdotool mouseup 1
sleep 0.3
click "$OK_X" "$OK_Y"
wait_for "The changed options are written" || exit 1
sleep 0.5
# Ann is remembered: The Quest goes straight into the game.
play_the_quest
in_game_then_close "after The Quest's Play button"
grep -q "Asking for a new player's name" "$log" && fail "the game asked for a player again"
exit 0
INNER
chmod +x "$work/run.sh"

source "$here/tests/extra/lib/x-run.sh"
data="$XDG_DATA_HOME/Brindlewick/Tanglor3"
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
if [ -z "$after" ] || [ "$after" = "$before" ]; then
  cp "$work/options.png" "$here/build/player-dialogs-options.png"
  echo "OK did not write a new music volume (the options: build/player-dialogs-options.png)"
  exit 1
fi

source "$here/tests/extra/lib/golden.sh"
failed=0
check_screen player-dialogs-screen "$work/first.png" "the player dialog and the name entry" \
  only 288,208,448,352 "the menu's opening goes on behind the dialogs" \
  mask 372,338,281,37 "the caret blinks in the name's box" || failed=1
check_screen options-dialog-screen "$work/options.png" "the options dialog" \
  only 288,148,448,472 "the menu's opening goes on behind the dialog" || failed=1
golden_updating && exit 0
[ $failed -eq 0 ] || exit 1
echo "4 passed, 0 failed"
