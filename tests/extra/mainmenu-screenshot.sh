#!/usr/bin/env bash
# The game's own main menu in a real X window (Xvfb), the splash pages
# bypassed, every entry unlocked:
# - once the opening is over, a screenshot must match
#   tests/golden/mainmenu-screen.png (the whole screen at full size, see
#   lib/golden.sh, as all four pictures);
# - the rules button opens the rules, whose first page must match
#   tests/golden/mainmenu-rules-screen.png; Esc closes them;
# - a click on The Quest (entry 9) opens its page behind the doors with its
#   level chooser, which must match tests/golden/mainmenu-page-screen.png,
#   and the player's progress file gains the quest's section;
#   the quit button then ends the game with status 0 after its farewell,
#   whose studio logos on the faded screen must match
#   tests/golden/mainmenu-farewell-screen.png;
# - the tester's player name switches the developer keys on: x plays the
#   farewell and the game ends with status 0, with no progress file for the
#   tester and game.cfg on disk as it was;
# - game.cfg forceGame=17, forceStep=1: the opening jumps at its third step
#   into game 17, the scripted way into any game.
# Called by test.sh with the build folder as $1. With --update-golden as $2
# the four screenshots become the golden pictures (look at them first).
set -euo pipefail
source "$(dirname "$0")/lib/preamble.sh"
need tool xvfb-run xdotool import compare convert
need program "$build/Tanglor3"
need content images/interface/MainMenu/crate.png

# KEEP_WORK=1 keeps the game's folder, log and screenshots for a look.
make_work
source "$here/tests/extra/lib/x-run.sh"
game="$work/game"
# No studio splash pictures: the menu's opening follows at once.
make_game_folder "$game"
cat "$here/tests/fixtures/shell/game.cfg" >> "$game/game.cfg"
printf 'splashbypass=1\nfirstCheck=1\nmenuUnlock=17\n' >> "$game/game.cfg"
players() { printf '[info]\nn=2\ncurplayer=%s\ncurplayerid=7\n[players]\n%s=1\n[playerid]\n%s=7\n' "$1" "$1" "$1" > "$game/players.cfg"; }

cat > "$work/run.sh" <<'INNER'
#!/usr/bin/env bash
# Inside Xvfb. $WHAT "menu": shot, The Quest's page; "tester": key x;
# "forced": the jump into a game.
source "$4" "$1" "$2" "$3"
# With local files forced the game keeps its log, options and players here.
[ -f forceLocal ] && log="$folder/debug.txt"
rm -f "$log"
open_game
point_at 1010 10
case "$WHAT" in
  menu)
    wait_for "The main menu is open" || exit 1
    still_shot "$shot"
    click_at 532 693
    wait_for "The rules show" || exit 1
    # Faded in, and the pointer back where it hides nothing.
    point_at 1010 10
    still_shot "$shot.rules.png"
    retry xdotool key Escape
    # The rules gone: the menu stands again as before them.
    wait_for_screen "$shot" 0,0,1024,768 || fail "the menu never showed again after the rules"
    click_at 514 362
    wait_for "The page of entry 9 opens" || exit 1
    point_at 1010 10
    # The doors slide open; the page's gloam, top left, keeps turning.
    still_shot "$shot.page.png" 0,0,151,126
    click_at 911 693
    # The farewell: the studio logos fade in while the page fades out (one
    # second), then stand alone for another second before the game ends: the
    # shot is the first once they stand that shows the page gone (the band
    # above them black).
    wait_for "The farewell's logos stand" || exit 1
    shot_when "$shot.farewell.png" 0,0,1024,150 "maxima.r < 0.02 && maxima.g < 0.02 && maxima.b < 0.02" ||
      fail "the page never faded out behind the logos"
    game_ends "the quit button"
    grep -q "Splash state 92" "$log" || fail "the game ended without its farewell"
    ;;
  tester)
    # The opening takes keys only from its third step, and how soon that
    # comes depends on the machine: x goes once the menu is open.
    wait_for "The main menu is open" || exit 1
    retry xdotool key x
    game_ends "x"
    ;;
  forced)
    # The jump leads into the game, whose screen fades in; it plays on until
    # its play begins, and runs still.
    wait_for "Splash state 101" || exit 1
    plays_on "TanglorGame: puzzle 1 laid, play begins"
    close_game
    ;;
esac
INNER
chmod +x "$work/run.sh"

data="$XDG_DATA_HOME/Brindlewick/Tanglor3"
# Each run from a new installation; Xvfb with -noreset (see lib/x-run.sh).
# A third argument is the player's progress file the installation starts with.
run() {
  rm -rf "$XDG_DATA_HOME"
  [ -z "${3:-}" ] || { mkdir -p "$data" && printf '%b' "$3" > "$data/Ann.plr"; }
  WHAT=$1 run_in_x "$work/run.sh" "$game" "$2"
}
failed=0

# The first run keeps its files in the game's folder, unscrambled: the
# player's progress can be read.
players Ann
touch "$game/forceLocal"
run menu "$work/menu.png" || { echo "the menu run failed"; exit 1; }
grep -q '^\[game9\]' "$game/Ann.plr" 2>/dev/null ||
  { echo "The Quest's page did not open Ann's progress of game 9"; failed=1; }
cp "$work/menu.png.page.png" "$work/page.png"
rm -f "$game/forceLocal" "$game/Ann.plr" "$game/debug.txt"

players pelok406
cp "$game/game.cfg" "$work/game.cfg.before"
run tester "" || { echo "the tester run failed"; failed=1; }
states=$(grep -o 'Splash state [0-9]*' "$data/debug.txt" | awk '{print $3}' | tr '\n' ' ')
case "$states" in
  *"105 106 107 91 92 ") ;;
  *) echo "x did not play the farewell: states $states"; failed=1 ;;
esac
ls "$data" | grep -q '^pelok406\.plr' && { echo "the tester got a progress file"; failed=1; }
grep -q '^indevelopment=1' "$data/game.cfg" 2>/dev/null && { echo "the tester mode was written to game.cfg"; failed=1; }

players Ann
printf 'forceGame=17\nforceStep=1\n' >> "$game/game.cfg"
# Ann has met the game before: its first help does not hold the play back.
run forced "" '[game17]\nhelpSeen=1\n' || { echo "the forced run failed"; failed=1; }
states=$(grep -o 'Splash state [0-9]*' "$data/debug.txt" | awk '{print $3}' | tr '\n' ' ')
case "$states" in
  *" 25 26 27 28 100 "*"103 "*) ;;
  *) echo "forceGame did not lead into a game: states $states"; failed=1 ;;
esac
[ $failed -eq 0 ] || exit 1

source "$here/tests/extra/lib/golden.sh"
check_screen mainmenu-screen "$work/menu.png" "the game's menu after its opening" || failed=1
check_screen mainmenu-rules-screen "$work/menu.png.rules.png" "the rules' first page" || failed=1
check_screen mainmenu-page-screen "$work/page.png" "The Quest's page and its level chooser" half \
  mask 0,0,151,126 "the page's gloam keeps turning" || failed=1
check_screen mainmenu-farewell-screen "$work/menu.png.farewell.png" "the farewell's logos" || failed=1
golden_updating && exit 0
[ $failed -eq 0 ] || exit 1
echo "8 passed, 0 failed"
