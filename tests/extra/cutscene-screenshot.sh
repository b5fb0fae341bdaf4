#!/usr/bin/env bash
# The fixture cut scene (tests/fixtures/cutscene) in a real X window (Xvfb),
# played by the test CutSceneWindow.* of test_smart: a screenshot taken while
# the first scene shows its picture and text must match the golden picture
# tests/golden/cutscene1-screen.png (the whole screen at full size); the
# second scene must follow when the first one's voice ends; a click on the
# skip button, in the window that xdotool finds, must end the scene with the
# owner in its return state.
# Called by test.sh with the build folder as $1. With --update-golden as $2
# this run's screenshot becomes the golden picture (look at it first).
set -euo pipefail
source "$(dirname "$0")/lib/preamble.sh"
need tool xvfb-run xdotool import compare espeak-ng oggenc
need program "$build/tests/test_smart"

make_work

cat > "$work/run.sh" <<'INNER'
#!/usr/bin/env bash
# Inside Xvfb: start the scene, take the shot, click the skip button.
source "$3" "$1" "$2"
start_test SKTEST_CUTSCENE_WINDOW 'CutSceneWindow.*' "scene 1 shown"
# The line follows the frame that shows the scene with its pointer faded
# out. Not a still screen: the star twinkles, and the scene moves on by itself.
retry import -window root "$work/shot.png"
# Found before the second scene: the click must come before the scene ends
# by itself.
window=$(window_named "Cut scene")
wait_for "scene 2 speaks"
# The skip button stands at (832, 700), 160 x 48.
click_at 912 724
end_test "owner in return state 77 after the skip button"
INNER
chmod +x "$work/run.sh"

source "$here/tests/extra/lib/window-test.sh"
run_window_test "$work/run.sh" "$build/tests/test_smart"
screen_against_golden cutscene1-screen "the first scene"
