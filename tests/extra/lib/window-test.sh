# Sourced by the scripts of tests/extra that run a window test of a test
# program (a gtest that opens a real window when its variable is set) under
# Xvfb, after they set $here (the repository) and $work (a folder of their
# own). In the inner script, window-test-inner.sh starts the test and waits
# for its lines; here, run_window_test runs the inner script and
# screen_against_golden compares its screenshot.

# run_window_test INNER PROGRAM: the inner script in Xvfb with the program,
# $work and the window test's helpers.
run_window_test() {
  export XDG_DATA_HOME="$work/data" HOME="$work"
  # The test program takes the dummy driver unless told otherwise.
  export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
  export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$here/tests/lsan.supp:print_suppressions=0}
  # -noreset: see x-run.sh.
  xvfb-run -a -n "${SK_XVFB_FROM:-99}" -s "-screen 0 1024x768x24 -noreset" "$1" "$2" "$work" "$here/tests/extra/lib/window-test-inner.sh"
}

# screen_against_golden NAME WHAT [--make-golden]: $work/shot.png, the whole
# screen at 128 x 96, against tests/golden/NAME.png (or made into it); WHAT
# says what the screen should show.
screen_against_golden() {
  local golden="$here/tests/golden/$1.png" keep="$here/build/$1-shot.png"
  /usr/bin/convert "$work/shot.png" -resize '128x96!' -strip "$work/screen.png"
  if [ "${3:-}" = "--make-golden" ]; then
    cp "$work/screen.png" "$golden"
    mkdir -p "$here/build"
    cp "$work/shot.png" "$keep"
    echo "made $golden (full screenshot: $keep)"
    return 0
  fi
  # Differing pixels beyond a 2% colour distance, against a tolerance.
  local differing
  differing=$(compare -metric AE -fuzz 2% "$work/screen.png" "$golden" null: 2>&1 || true)
  echo "differing pixels: screen $differing of 12288"
  if ! [ "${differing%.*}" -le 250 ] 2>/dev/null; then
    mkdir -p "$here/build"
    cp "$work/shot.png" "$keep"
    echo "the screen does not show $2; screenshot kept as $keep"
    return 1
  fi
  echo "1 passed, 0 failed"
}
