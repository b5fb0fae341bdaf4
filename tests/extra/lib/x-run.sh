# Sourced by the scripts of tests/extra that run a program in a real X
# window, after they set $here (the repository), $build and $work (a folder
# of their own); the one way they start an X server (test.sh checks that no
# other does). The programs get data, home and runtime folders in $work: a
# run reads no file of the person running it and leaves none behind.
#
# x_run [--screen WxH] COMMAND...: COMMAND under Xvfb, a screen of 1024x768
# unless --screen names another, with silent audio; SDL finds the X driver
# itself (a test program's main would take the dummy one: run_window_test
# names it).
#
# make_game_folder FOLDER [PART...]: the game's working folder from content/
# (tools/make-game-folder.sh, which the unit tests and the plays use too),
# its game saying where it has the pointer (game.cfg saypointer=1), on which
# the pointer's helpers wait (see pointer.sh). The script adds its options.
#
# run_in_x INNER FOLDER SHOT [PROGRAM]: an inner script that runs the game
# (or PROGRAM, a program on the library's start-up) in FOLDER through the
# helpers of game-in-x.sh; SHOT is where a screenshot goes (may be empty).
# run_window_test INNER PROGRAM [WxH]: an inner script that runs a window test
# of the test program PROGRAM through the helpers of window-test-inner.sh.

x_run() {
  local screen=1024x768
  if [ "${1:-}" = --screen ]; then screen=$2; shift 2; fi
  # -noreset: by default Xvfb resets itself each time its last client leaves,
  # and a client that connects meanwhile (the next xdotool, or the program
  # itself) is refused ("Couldn't open X11 display"); one in five quick
  # reconnections was refused on a busy machine. The server's number comes
  # from the lane test.sh runs the script in (see stages.sh), so that lanes
  # never race for one. Leaks inside the system's own X and audio libraries
  # are not ours (as in test.sh).
  env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy \
    LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$here/tests/lsan.supp:print_suppressions=0}" \
    xvfb-run -a -n "${SK_XVFB_FROM:-99}" -s "-screen 0 ${screen}x24 -noreset" "$@"
}

export XDG_DATA_HOME="$work/data" HOME="$work" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p -m 0700 "$XDG_RUNTIME_DIR"

make_game_folder() {
  "$here/tools/make-game-folder.sh" "$@"
  printf '\n[game]\nsaypointer=1\n' >> "$1/game.cfg"
}

run_in_x() {
  x_run "$1" "$2" "${4:-$build/Tanglor3}" "${3:-}" "$here/tests/extra/lib/game-in-x.sh"
}

run_window_test() {
  x_run --screen "${3:-1024x768}" env SDL_VIDEODRIVER=x11 "$1" "$2" "$work" "$here/tests/extra/lib/window-test-inner.sh"
}
