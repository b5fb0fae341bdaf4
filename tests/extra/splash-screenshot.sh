#!/usr/bin/env bash
# The game's first start in a real X window (Xvfb): a screenshot taken while
# the studio splash's first picture shows must match, at full size, that
# picture with the arrow drawn by its hot spot (2, 2) on the pointer that
# xdotool moved to (300, 200), made here from the content (see lib/golden.sh). The first start writes firstCheck=1 into the player's copy
# of game.cfg and opens the current player's progress file; a close request
# then plays the logos' farewell and the game ends with status 0.
# Called by test.sh with the build folder as $1.
set -euo pipefail
source "$(dirname "$0")/lib/preamble.sh"
need tool xvfb-run xdotool import compare convert
need program "$build/Tanglor3"
need content branding/Splash1.jpg

make_work
source "$here/tests/extra/lib/x-run.sh"
game="$work/game"
make_game_folder "$game" branding
# The headless test options over the shipped ones (no processor check, a
# window); firstCheck stays unset, as on a new installation.
cat "$here/tests/fixtures/shell/game.cfg" >> "$game/game.cfg"
# Robin has played before: the menu opens Robin's progress.
printf '[info]\nn=2\ncurplayer=Robin\ncurplayerid=3\n[players]\nRobin=1\n[playerid]\nRobin=3\n' > "$game/players.cfg"

# The picture the screen must show: the splash with the arrow's hot spot on
# the pointer.
/usr/bin/convert "$here/content/branding/Splash1.jpg" "$here/content/images/cursors/arrow.png" \
  -geometry +298+198 -composite "$work/expected.png"

cat > "$work/run.sh" <<'INNER'
#!/usr/bin/env bash
# Inside Xvfb: start the game, wait for the menu behind the splash, put the
# pointer at (300, 200), take the shot once the game draws it there, close
# the game.
source "$4" "$1" "$2" "$3"
open_game
point_at 320 220
# The menu has faded in: the splash's first picture shows at full strength.
wait_for "Splash state 22" || exit 1
point_at 300 200
# Not a still screen: the page soon moves on to the next. The shot kept is
# one that shows the arrow on the pointer (a later one may show the next page).
shot_showing "$shot" "$(dirname "$shot")/expected.png" 290,190,50,50 || fail "the arrow never showed at the pointer"
close_game
INNER
chmod +x "$work/run.sh"

run_in_x "$work/run.sh" "$game" "$work/shot.png"

data="$XDG_DATA_HOME/Brindlewick/Tanglor3"
failed=0
grep -q '^firstCheck=1' "$data/game.cfg" || { echo "the first start did not write firstCheck=1"; failed=1; }
grep -q '^gameOption12=0' "$data/game.cfg" || { echo "the first start did not switch gameOption12 off"; failed=1; }
[ -f "$data/Robin.plr" ] || [ -f "$data/Robin.plre" ] || { echo "the player's progress was not opened"; failed=1; }
states=$(grep -o 'Splash state [0-9]*' "$data/debug.txt" | awk '{print $3}' | tr '\n' ' ')
case "$states" in
  *"105 106 107 91 92 ") ;;
  *) echo "the close request did not play the farewell: states $states"; failed=1 ;;
esac

source "$here/tests/extra/lib/golden.sh"
check_screen splash1-screen "$work/shot.png" "the studio splash with the arrow on the pointer" \
  against "$work/expected.png" || failed=1
[ $failed -eq 0 ] || exit 1
echo "1 passed, 0 failed"
