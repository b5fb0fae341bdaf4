#!/usr/bin/env bash
# The drag-to-target fixture (tests/fixtures/smart/drag.cfg, from set 2) in a
# real X window (Xvfb): xdotool drags the star to 24 pixels from its target
# and the moon to 25. The screenshot must show the star on its target and the
# moon back home, as the picture made here from the fixture's pictures does
# (at full size, see lib/golden.sh).
# Called by test.sh with the build folder as $1.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$here/build/test}" && pwd)
source "$here/tests/extra/lib/need.sh"
need tool xvfb-run xdotool import compare convert python3
program=$build/tests/smart/smart_drag_window
need program "$program"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
/usr/bin/python3 "$here/tests/fixtures/smart/make-pictures.py" "$work" > /dev/null
cp "$here/tests/fixtures/smart/drag.cfg" "$work/"

cat > "$work/run.sh" <<'INNER'
#!/usr/bin/env bash
# Inside Xvfb: show the board, drag both pieces, take the shot.
set -euo pipefail
work=$1 program=$2 shot=$3
cd "$work"
out=$work/output.txt
# The X tools get a few tries; the program under test gets one start (Xvfb
# runs with -noreset, see lib/x-run.sh).
retry() { for _ in 1 2 3 4 5; do "$@" && return 0; sleep 0.2; done; return 1; }
source "$4"
start_board() {
  SDL_VIDEO_WINDOW_POS=0,0 "$program" drag.cfg 2 > "$out" 2>&1 &
  pid=$!
  local until=$((SECONDS + window_patience))
  while [ $SECONDS -lt $until ]; do
    grep -q "^ready" "$out" 2>/dev/null && return 0
    kill -0 $pid 2>/dev/null || { wait $pid || true; return 1; }
    sleep 0.05
  done
  return 1
}
start_board || { echo "the board's window never opened"; cat "$out"; exit 1; }
wait_for() {
  local until=$((SECONDS + window_patience))
  while [ $SECONDS -lt $until ]; do [ "$(grep -c "$1" "$out")" -ge "$2" ] && return 0; sleep 0.05; done
  echo "the board never said $2 x '$1'"; cat "$out"; kill -9 $pid; return 1
}
# Press on the piece, carry it in a few steps, let go.
drag() {
  retry xdotool mousemove "$1" "$2"
  sleep 0.2
  retry xdotool mousedown 1
  sleep 0.1
  for step in 1 2 3; do
    retry xdotool mousemove $(( $1 + ($3 - $1) * step / 4 )) $(( $2 + ($4 - $2) * step / 4 ))
    sleep 0.05
  done
  retry xdotool mousemove "$3" "$4"
  sleep 0.1
  retry xdotool mouseup 1
}
# The star (at 100, 150, held 40, 42 from its corner) to 488, 138: 12 + 12 = 24
# from its target at 500, 150.
drag 140 192 528 180
wait_for "report kind 2" 1
# The moon (at 100, 350, held 20, 50 from its corner) to 487, 338: 13 + 12 = 25
# from its target at 500, 350.
drag 120 400 507 388
wait_for "report kind 1" 1
# Out of the way; the shot once the glides (300 ms) are over.
retry xdotool mousemove 790 590
still_shot "$shot"
kill -TERM $pid
wait $pid
INNER
chmod +x "$work/run.sh"

export HOME="$work" XDG_DATA_HOME="$work/data"
unset SDL_VIDEODRIVER
export SDL_AUDIODRIVER=dummy
# Leaks inside the system's own X libraries are not ours (as in test.sh).
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$here/tests/lsan.supp:print_suppressions=0}
xvfb-run -a -n "${SK_XVFB_FROM:-99}" -s "-screen 0 800x600x24 -noreset" "$work/run.sh" "$work" "$program" "$work/shot.png" \
  "$here/tests/extra/lib/still-shot.sh"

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
