# Sourced by the scripts of tests/extra that play scenarios of Tanglor3Tests
# in a real X window and compare the screenshots they take with golden
# pictures, after they set $here, $build and $update (see golden.sh).
#
# play_scenarios FILTER: one run of the scenarios (a GoogleTest filter) under
# Xvfb; their screenshots land in $work/shots. check_shot NAME SHOT WHAT
# [AREA]: the scenario's screenshot SHOT (or its AREA, WxH+X+Y, where the rest
# of the screen keeps moving) made 128 x 96 and compared with
# tests/golden/NAME-screen.png; a mismatch sets $failed.
source "$here/tests/extra/lib/golden.sh"

work=$(mktemp -d)
if [ -n "${KEEP_WORK:-}" ]; then echo "kept: $work"; else trap 'rm -rf "$work"' EXIT; fi
mkdir -p "$work/shots"
unset SDL_VIDEODRIVER
export SDL_AUDIODRIVER=dummy
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$here/tests/lsan.supp:print_suppressions=0}
failed=0

play_scenarios() {
  # One run; Xvfb with -noreset (see x-run.sh).
  PLAY_WINDOW=1 PLAY_SHOTS="$work/shots" xvfb-run -a -s "-screen 0 1024x768x24 -noreset" \
    "$build/Tanglor3Tests" --gtest_filter="$1" > "$work/run.txt" 2>&1 || { tail -60 "$work/run.txt"; exit 1; }
}

check_shot() {
  local full="$work/shots/$2.png" small="$work/$1-small.png"
  [ -f "$full" ] || { echo "no screenshot $2"; failed=1; return; }
  /usr/bin/convert "$full" ${4:+-crop "$4" +repage} -resize '128x96!' -strip "$small"
  ( check_golden "$1" "$small" "$full" 200 "$3" ) || failed=1
}
