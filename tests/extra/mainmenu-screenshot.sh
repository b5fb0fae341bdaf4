#!/usr/bin/env bash
# The game's main menu in a real X window (Xvfb), the splash pages bypassed:
# a screenshot of the settled menu must match tests/golden/mainmenu-screen.png
# (the whole screen at 128 x 96); the rules button opens the rules, whose
# first page must match tests/golden/mainmenu-rules.png; Esc closes them;
# with a player stored in players.cfg the start button fades the menu out
# into the game's state while the program keeps running; a second run's
# quit button ends the program with status 0.
# Called by test.sh with the build folder as $1. With --update-golden as $2
# the two screenshots become the golden pictures (look at them first).
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$here/build/test}" && pwd)
update=${2:-}
for tool in xvfb-run xdotool import compare; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is missing"; exit 0; }
done
[ -f "$here/content/images/menu/panel.png" ] || { echo "skipped: content/ is not made"; exit 0; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
game="$work/game"
mkdir -p "$game"
(cd "$here/content" && cp -r cfg images fonts sounds music "$game/")
cp -r "$here/tests/fixtures/shell/." "$game/"
printf '[game]\nsplashbypass=1\n' >> "$game/game.cfg"
# Ann has played before: the start button needs no player dialog.
printf '[info]\nn=2\ncurplayer=Ann\ncurplayerid=7\n[players]\nAnn=1\n[playerid]\nAnn=7\n' > "$game/players.cfg"

cat > "$work/run.sh" <<'INNER'
#!/usr/bin/env bash
# Inside Xvfb. $4 "start": shot, rules, start button; "quit": the quit button.
set -euo pipefail
game=$1 program=$2 shot=$3 what=$4
log="$XDG_DATA_HOME/Brindlewick/Tanglor3/debug.txt"
cd "$game"
# Xvfb now and then refuses a client that connects right after another has
# gone: every X client here (the game too) gets a few tries.
retry() { for _ in 1 2 3 4 5; do "$@" && return 0; sleep 0.2; done; return 1; }
# A server that lets a client in may still drop it a moment later (the game
# then ends by itself): a start counts once the game runs its first state
# and is still there a little after.
start_game() {
  rm -f "$log"
  "$program" > "$game/output.txt" 2>&1 &
  pid=$!
  for _ in $(seq 600); do
    if grep -q "Splash state 0" "$log" 2>/dev/null; then
      sleep 0.3
      kill -0 $pid 2>/dev/null && return 0
    fi
    kill -0 $pid 2>/dev/null || { wait $pid || true; return 1; }
    sleep 0.05
  done
  return 1
}
retry start_game || { echo "the game's window never opened"; tail -20 "$game/output.txt"; exit 1; }
fail() { echo "$1"; tail -30 "$log" "$game/output.txt" 2>/dev/null; kill -9 $pid 2>/dev/null; exit 1; }
wait_for() {
  for _ in $(seq 600); do grep -q "$1" "$log" 2>/dev/null && return 0; sleep 0.05; done
  fail "the log never showed: $1"
}
click() { retry xdotool mousemove "$1" "$2"; sleep 0.2; retry xdotool click 1; }
# The pointer rests where it hides nothing.
retry xdotool mousemove 980 300
wait_for "Splash state 23"
if [ "$what" = quit ]; then
  click 512 620
  for _ in $(seq 200); do kill -0 $pid 2>/dev/null || break; sleep 0.05; done
  kill -0 $pid 2>/dev/null && fail "the quit button did not end the game"
  status=0
  wait $pid || status=$?
  [ $status -eq 0 ] || fail "the game ended with $status after quit"
  grep -q "Splash state 92" "$log" || fail "the game ended without its quit fade"
  exit 0
fi
# The banner has dropped in and settled.
sleep 2
retry import -window root "$shot"
click 512 552
wait_for "The rules show"
# Faded in, and the pointer back where it hides nothing.
retry xdotool mousemove 980 300
sleep 0.8
retry import -window root "$shot.rules.png"
retry xdotool key Escape
sleep 0.8
click 512 340
wait_for "Splash state 100"
sleep 0.5
kill -0 $pid 2>/dev/null || fail "the game ended after its start button"
kill -TERM $pid
status=0
wait $pid || status=$?
[ $status -eq 0 ] || fail "the game ended with $status"
INNER
chmod +x "$work/run.sh"

export XDG_DATA_HOME="$work/data" HOME="$work"
unset SDL_VIDEODRIVER
export SDL_AUDIODRIVER=dummy
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$here/tests/lsan.supp:print_suppressions=0}
# Xvfb now and then drops the game's connection at a bad moment (the game
# then ends at once): a run that fails starts again, from fresh data.
run() {
  for _ in 1 2 3; do
    rm -rf "$work/data"
    xvfb-run -a -s "-screen 0 1024x768x24" "$work/run.sh" "$game" "$build/Tanglor3" "$work/shot.png" "$1" && return 0
    echo "(started again)"
  done
  return 1
}
run start
/usr/bin/convert "$work/shot.png" -resize '128x96!' -strip "$work/screen.png"
/usr/bin/convert "$work/shot.png.rules.png" -resize '128x96!' -strip "$work/rules.png"
source "$here/tests/extra/lib/golden.sh"
# Each comparison in a subshell: with --update-golden both pictures are made.
failed=0
( check_golden mainmenu "$work/screen.png" "$work/shot.png" 250 "the settled main menu" ) || failed=1
( check_golden mainmenu-rules "$work/rules.png" "$work/shot.png.rules.png" 250 "the rules' first page" ) || failed=1
[ "$update" = --update-golden ] && exit 0
[ $failed -eq 0 ] || exit 1
run quit
echo "4 passed, 0 failed"
