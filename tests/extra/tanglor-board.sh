#!/usr/bin/env bash
# The main puzzle in a real X window (Xvfb), entered as a player's forced
# game (game.cfg forceGame=17, forceStep=1):
# - puzzle 1 (its seed1 fixed) is laid and its doors open: a screenshot must
#   match tests/golden/tanglor-board-screen.png (the whole screen at full
#   size but the belt, see lib/golden.sh);
# - the start is recorded in the player's progress: [game17] stats begins
#   with "b" (started), gameAt=1;
# - with a catalogue of two objects the puzzle is laid all the same (fewer
#   objects, said in the log) and play begins.
# Called by test.sh with the build folder as $1. With --update-golden as $2
# the screenshot becomes the golden picture (look at it first).
set -euo pipefail
source "$(dirname "$0")/lib/preamble.sh"
need tool xvfb-run xdotool import compare convert
need program "$build/Tanglor3"
need content images/minigames/Tanglor/slice.png

# KEEP_WORK=1 keeps the game's folder, log and screenshot for a look.
make_work
source "$here/tests/extra/lib/x-run.sh"
game="$work/game"
make_game_folder "$game"
cat "$here/tests/fixtures/shell/game.cfg" >> "$game/game.cfg"
printf 'splashbypass=1\nfirstCheck=1\nmenuUnlock=17\nforceGame=17\nforceStep=1\nindevelopment=1\n' >> "$game/game.cfg"
cp "$game/game.cfg" "$work/game.cfg"
printf '[info]\nn=2\ncurplayer=Robin\ncurplayerid=7\n[players]\nRobin=1\n[playerid]\nRobin=7\n' > "$game/players.cfg"
# Local files: the progress file stays in the game's folder, unscrambled.
touch "$game/forceLocal"

cat > "$work/run.sh" <<'INNER'
#!/usr/bin/env bash
# Inside Xvfb: the forced game laid and played; a screenshot when one is asked for.
source "$4" "$1" "$2" "$3"
log="$folder/debug.txt"
rm -f "$log"
open_game
# A new player's first help stands over the heap: its pages turned by their
# button (Next, then Got it, in one place) until it ends. Each press waits
# until the game has turned the page (on a busy machine that takes a while):
# a second press meant for the help would land on the board behind it. A
# press as a page comes is refused, which the game says: it is pressed again.
wait_for "Help 1 shows" || exit 1
turned="Help 1 page [0-9]* shows\|Help 1 ends"
for _ in $(seq 20); do
  heard "Help 1 ends" 1 && break
  press_until "$turned" $(($(said_times "$turned") + 1)) click_at 512 353
done
wait_for "TanglorGame: puzzle 1 laid, play begins" || exit 1
point_at 1010 760
# The doors have opened; the counters rise into place in half a second. The
# belt at the bottom turns and the clock runs all the time.
[ -z "$shot" ] || still_shot "$shot" 0,656,1024,112 676,10,152,36
close_game
INNER
chmod +x "$work/run.sh"

# Each run starts once (Xvfb runs with -noreset, see x-run.sh) from the same
# installation: no progress file yet, game.cfg as made.
run() {
  rm -rf "$XDG_DATA_HOME" "$game/Robin.plr"
  cp "$work/game.cfg" "$game/game.cfg"
  run_in_x "$work/run.sh" "$game" "$1"
}
failed=0

run "$work/board.png" || { echo "the board run failed"; tail -5 "$game/output.txt"; exit 1; }
stats=$(sed -n '/^\[game17\]/,/^\[/p' "$game/Robin.plr" | tr -d '\r' | grep '^stats=' | cut -d= -f2)
at=$(sed -n '/^\[game17\]/,/^\[/p' "$game/Robin.plr" | tr -d '\r' | grep '^gameAt=' | cut -d= -f2)
[ "${stats:0:1}" = b ] || { echo "puzzle 1's start is not in the progress file: stats=$stats"; failed=1; }
[ "$at" = 1 ] || { echo "gameAt is $at, not 1"; failed=1; }

printf '[Objects]\ngood=2\nother=0\nalternates=0\n' > "$game/cfg/gameobjects.cfg"
run "" || { echo "the board of a two-object catalogue was never laid"; failed=1; }
grep -q "singles do not fit 2 objects" "$game/debug.txt" || { echo "the small catalogue was not said"; failed=1; }
[ $failed -eq 0 ] || exit 1

source "$here/tests/extra/lib/golden.sh"
check_screen tanglor-board-screen "$work/board.png" "puzzle 1 of the main puzzle laid" \
  mask 0,656,1024,112 "the belt turns from the start: its slices stand wherever the run's timing left them" \
  mask 676,10,152,36 "the clock runs"
golden_updating && exit 0
echo "3 passed, 0 failed"
