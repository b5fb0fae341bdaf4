#!/usr/bin/env bash
# A dialog with an item of every kind (tests/fixtures/dialogs/window and
# tests/dialogs/window/DialogsWindow.cpp) in a real X window (Xvfb): xdotool
# clicks the check box, drags the slider's knob and types into the input;
# Ctrl+C must put the input's text on the desktop's clipboard, where
# `xclip -o` reads it, and Ctrl+V must paste what xclip was given. The
# screenshot must then match the golden picture tests/golden/dialogs-screen.png
# (the whole screen at full size, see lib/golden.sh).
# Called by test.sh with the build folder as $1. With --update-golden as $2
# this run's screenshot becomes the golden picture (look at it first).
set -euo pipefail
source "$(dirname "$0")/lib/preamble.sh"
need tool xvfb-run xdotool xclip import compare
program=$build/tests/dialogs/dialogs_window
need program "$program"
need content images/dialogs/frame.png

make_work
source "$here/tests/extra/lib/dialogs-folder.sh"
make_dialogs_folder "$work/game"
cp "$here/tests/fixtures/dialogs/window/showcase.cfg" "$work/game/"

cat > "$work/run.sh" <<'INNER'
#!/usr/bin/env bash
# Inside Xvfb: show the dialog, play with it, take the shot.
source "$4" "$1" "$2" "$3"
open_game showcase
said="$folder/output.txt"
wait_for "Dialogs window: ready"
window=$(window_named "^Dialogs$")
# Where the program says an item's middle stands.
where() { sed -n "s/.*Dialogs window: $1 at \([0-9]*\) \([0-9]*\).*/\1 \2/p" "$log" | head -1; }
read -r bx by <<< "$(where "check box")"
read -r sx sy <<< "$(where slider)"
read -r ix iy <<< "$(where input)"
# The input's caret blinks while the screen is otherwise at rest.
caret=$(sed -n 's/.*Dialogs window: input within \([0-9]*\) \([0-9]*\) \([0-9]*\) \([0-9]*\).*/\1,\2,\3,\4/p' "$log" | head -1)

click_at "$bx" "$by"
wait_for "Dialogs window: check box 1"

# The knob stands in the middle of the track (the volume is 50): carried
# 46 pixels to the right in a few steps, and let go once the program has
# followed the last step.
carry "$sx" "$sy" $((sx + 46)) "$sy" 4
wait_for "Dialogs window: slider 7[0-9]"
retry xdotool mouseup 1

# The input has the focus from the start; the pointer rests on it.
point_at "$ix" "$iy"
retry xdotool type --delay 30 "Tanglor"
wait_for "Dialogs window: input \[Tanglor\]"
retry xdotool key ctrl+c
copied=$(retry xclip -o -selection clipboard) || fail "xclip could not read the clipboard"
[ "$copied" = "Tanglor" ] || fail "the clipboard holds [$copied], not the input's text"
latin1=$(retry xclip -o -selection clipboard -t STRING) || fail "xclip could not read the clipboard as STRING"
[ "$latin1" = "Tanglor" ] || fail "the clipboard's STRING is [$latin1]"
printf ' Knot' | retry xclip -i -selection clipboard 2>/dev/null
# xclip returns before the copy of itself that serves the text has taken the
# clipboard: the paste waits until the clipboard gives the new text.
clipboard_holds() { [ "$(xclip -o -selection clipboard 2>/dev/null)" = "$1" ]; }
until_true clipboard_holds " Knot" || fail "the clipboard never held the new text"
retry xdotool key ctrl+v
wait_for "Dialogs window: input \[Tanglor Knot\]"

# Out of the way of every item, so nothing is hovered.
point_at 1000 740
still_shot "$shot" "$caret"
close_game
INNER
chmod +x "$work/run.sh"

source "$here/tests/extra/lib/x-run.sh"
run_in_x "$work/run.sh" "$work/game" "$work/dialogs-screenshot.png" "$program"

source "$here/tests/extra/lib/golden.sh"
# The caret, shown or not, makes 72 pixels; the slider's knob left in the
# middle makes about a thousand, within the default share of the screen.
check_screen dialogs-screen "$work/dialogs-screenshot.png" "the dialog as it must look after the clicks and keys" \
  allow 300 "the input's caret blinks"
golden_updating || echo "1 passed, 0 failed"
