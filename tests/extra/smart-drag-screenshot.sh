#!/usr/bin/env bash
# The drag-to-target fixture (tests/fixtures/smart/drag.cfg, from set 2) in a
# real X window (Xvfb): xdotool drags the star to 24 pixels from its target
# and the moon to 25. The screenshot must show the star on its target and the
# moon back home, as the picture made here from the fixture's pictures does
# (at full size, see lib/golden.sh).
# Called by test.sh with the build folder as $1.
set -euo pipefail
source "$(dirname "$0")/lib/preamble.sh"
need tool xvfb-run xdotool import compare convert python3
program=$build/tests/smart/smart_drag_window
need program "$program"

make_work
/usr/bin/python3 "$here/tests/fixtures/smart/make-pictures.py" "$work" > /dev/null
cp "$here/tests/fixtures/smart/drag.cfg" "$work/"

cat > "$work/run.sh" <<'INNER'
#!/usr/bin/env bash
# Inside Xvfb: show the board, drag both pieces, take the shot.
source "$3" "$1" "$2"
cd "$work"
start_program "^ready" env SDL_VIDEO_WINDOW_POS=0,0 "$program" drag.cfg 2
# The star (at 100, 150, held 40, 42 from its corner) to 488, 138: 12 + 12 = 24
# from its target at 500, 150.
carry 140 192 528 180 4
retry xdotool mouseup 1
wait_for "report kind 2"
# The moon (at 100, 350, held 20, 50 from its corner) to 487, 338: 13 + 12 = 25
# from its target at 500, 350.
carry 120 400 507 388 4
retry xdotool mouseup 1
wait_for "report kind 1"
# Out of the way; the shot once the glides (300 ms) are over.
point_at 790 590
still_shot "$work/shot.png"
kill -TERM $pid
wait $pid
INNER
chmod +x "$work/run.sh"

source "$here/tests/extra/lib/window-test.sh"
run_window_test "$work/run.sh" "$program" 800x600

# The night-blue window, the board at the screen's place (40, 30), the star
# snapped onto its target (500, 150) and the moon back home (100, 350); the
# targets themselves are drawn almost transparent.
pictures=$work/images/smart
/usr/bin/convert -size 800x600 'xc:rgb(16,12,38)' \
  "$pictures/board.png" -geometry +40+30 -composite \
  "$pictures/star.png" -geometry +500+150 -composite \
  "$pictures/moon.png" -geometry +100+350 -composite "$work/expected.png"
source "$here/tests/extra/lib/golden.sh"
check_screen smart-drag "$work/shot.png" "the star on its target and the moon home" against "$work/expected.png"
echo "1 passed, 0 failed"
