# Sourced by the scripts of tests/extra that play scenarios of Tanglor3Tests
# in a real X window and compare the screenshots they take with golden
# pictures, after the preamble (preamble.sh: $here, $build, $update, need).
#
# play_scenarios FILTER: one run of the scenarios (a GoogleTest filter) under
# Xvfb; their screenshots land in $work/shots. check_shot NAME SHOT WHAT
# [WORDS...]: the scenario's screenshot SHOT compared with
# tests/golden/NAME-screen.png at half size as check_screen compares (see
# golden.sh, which the WORDS follow); a difference, or no screenshot at all, sets $failed.
need tool xvfb-run import compare convert identify
source "$here/tests/extra/lib/golden.sh"
need program "$build/Tanglor3Tests"

make_work
mkdir -p "$work/shots"
source "$here/tests/extra/lib/x-run.sh"
failed=0

play_scenarios() {
  PLAY_WINDOW=1 PLAY_SHOTS="$work/shots" x_run "$build/Tanglor3Tests" --gtest_filter="$1" > "$work/run.txt" 2>&1 ||
    { tail -60 "$work/run.txt"; exit 1; }
}

check_shot() {
  local name=$1 shot="$work/shots/$2.png" what=$3
  shift 3
  # Half size: at full size the painted backdrops of the game screens would
  # make goldens of a few hundred KB each; a digit or a tile's edge still shows.
  check_screen "$name-screen" "$shot" "$what" half "$@" || failed=1
}
