# Sourced by the scripts of tests/extra that run a window test of a test
# program (a gtest that opens a real window when its variable is set) under
# Xvfb, after they set $here (the repository), $build, $update and $work (a
# folder of their own). In the inner script, window-test-inner.sh starts the
# test and waits for its lines; here, run_window_test (x-run.sh) runs the
# inner script and screen_against_golden compares its screenshot.
source "$here/tests/extra/lib/x-run.sh"

# screen_against_golden NAME WHAT [WORDS...]: $work/shot.png against
# tests/golden/NAME.png (or made into it with --update-golden as $update), as
# check_screen compares (see golden.sh, which the WORDS follow); WHAT says
# what the screen should show.
source "$here/tests/extra/lib/golden.sh"
screen_against_golden() {
  local name=$1 what=$2
  shift 2
  check_screen "$name" "$work/shot.png" "$what" "$@" || return 1
  golden_updating || echo "1 passed, 0 failed"
}
