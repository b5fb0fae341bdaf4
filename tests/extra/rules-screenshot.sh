#!/usr/bin/env bash
# The game's rules dialog (content/cfg/rules.cfg, shown by
# tests/dialogs/window/DialogsWindow.cpp) in a real X window (Xvfb): page 1
# must match the golden picture tests/golden/rules-page1.png (the whole
# screen at full size, see lib/golden.sh); after two clicks on the next button, in the window
# xdotool finds, the dialog must show page 3's frame of the rules picture
# (content/images/dialogs/rules.png over the dialog's fill).
# Called by test.sh with the build folder as $1. With --update-golden as $2
# this run's page 1 becomes the golden picture (look at it first).
set -euo pipefail
source "$(dirname "$0")/lib/preamble.sh"
need tool xvfb-run xdotool import compare convert
program=$build/tests/dialogs/dialogs_window
need program "$program"
need content images/dialogs/rules.png

make_work
source "$here/tests/extra/lib/dialogs-folder.sh"
make_dialogs_folder "$work/game"

cat > "$work/run.sh" <<'INNER'
#!/usr/bin/env bash
# Inside Xvfb: page 1, two clicks on next, page 3.
source "$4" "$1" "$2" "$3"
open_game rules
said="$folder/output.txt"
wait_for "Dialogs window: ready"
window=$(window_named "^Rules$")
point_at 1000 740
still_shot "$shot"
read -r nx ny <<< "$(sed -n 's/.*Dialogs window: next at \([0-9]*\) \([0-9]*\).*/\1 \2/p' "$log" | head -1)"
sed -n 's/.*Dialogs window: picture from \([0-9]*\) \([0-9]*\).*/\1 \2/p' "$log" | head -1 > "$folder/picture.txt"
for page in 2 3; do
  click_at "$nx" "$ny"
  wait_for "Dialogs window: page $page"
done
point_at 1000 740
still_shot "${shot%.png}-3.png"
close_game
INNER
chmod +x "$work/run.sh"

source "$here/tests/extra/lib/x-run.sh"
run_in_x "$work/run.sh" "$work/game" "$work/rules-screenshot.png" "$program"

# Page 3's frame of the rules picture (240 x 180, the third of four), laid
# on the dialog's fill as the dialog lays it, where the program said.
read -r px py < "$work/game/picture.txt"
/usr/bin/convert -size 240x180 'xc:rgb(14,52,70)' \
  \( "$here/content/images/dialogs/rules.png" -crop 240x180+480+0 +repage \) -composite "$work/frame3.png"
/usr/bin/convert "$work/rules-screenshot-3.png" -crop "240x180+$px+$py" +repage "$work/picture3.png"
source "$here/tests/extra/lib/golden.sh"
failed=0
check_screen rules-page1 "$work/rules-screenshot.png" "page 1 as it must look" || failed=1
golden_updating && exit 0
check_screen rules-page3-picture "$work/picture3.png" "page 3's picture" against "$work/frame3.png" || failed=1
[ $failed -eq 0 ] || exit 1
echo "2 passed, 0 failed"
