#!/usr/bin/env bash
# The test game with the shipped HUD in a real X window (Xvfb), played by the
# test HudWindow.* of test_shell: a screenshot taken once the game screen has
# faded in with its title and saying (hint counter 10, clock 0:00, two coins
# in the meter) must match the golden picture tests/golden/hud-screen.png
# (at half size, the clock masked); a click on the hint button, in the window
# that xdotool finds, must then reach the game and cost a hint.
# Called by test.sh with the build folder as $1. With --update-golden as $2
# this run's screenshot becomes the golden picture (look at it first).
set -euo pipefail
source "$(dirname "$0")/lib/preamble.sh"
need tool xvfb-run xdotool import compare
need program "$build/tests/test_shell"
need content images/interface/HUD/fullTop.png

make_work

cat > "$work/run.sh" <<'INNER'
#!/usr/bin/env bash
# Inside Xvfb: start the game screen, take the shot, click the hint button.
source "$3" "$1" "$2"
start_test SKTEST_HUD_WINDOW 'HudWindow.*' "hud shown"
retry import -window root "$work/shot.png"
window=$(window_named "Common HUD")
# The hint button stands at (102, 0), 56 x 56.
click_at 130 28
end_test "hint pressed"
INNER
chmod +x "$work/run.sh"

source "$here/tests/extra/lib/window-test.sh"
run_window_test "$work/run.sh" "$build/tests/test_shell"
# Half size: the painted backdrop would make a full-size golden of 340 KB.
screen_against_golden hud-screen "the HUD" half mask 676,10,152,36 "the clock runs"
