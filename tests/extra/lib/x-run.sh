# Sourced by the scripts of tests/extra that run the game in Xvfb, after they
# set $here (the repository), $build (the build folder) and $work (a folder of
# their own). The game gets data, home and runtime folders in $work and a
# real X display; run_in_x runs an inner script there, which sources
# game-in-x.sh, with the game's folder, the screenshot path and the program
# (the game unless another is named).
export XDG_DATA_HOME="$work/data" HOME="$work" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p -m 0700 "$XDG_RUNTIME_DIR"
unset SDL_VIDEODRIVER
export SDL_AUDIODRIVER=dummy
# Leaks inside the system's own X and audio libraries are not ours (as in test.sh).
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$here/tests/lsan.supp:print_suppressions=0}

# Xvfb runs with -noreset: by default it resets itself each time its last
# client leaves, and a client that connects meanwhile (the next xdotool, or
# the program itself) is refused ("Couldn't open X11 display"); one in five
# quick reconnections was refused on a busy machine. Every xvfb-run under
# tests/extra passes it.
run_in_x() { # inner script, game folder, screenshot path (may be empty), program
  xvfb-run -a -n "${SK_XVFB_FROM:-99}" -s "-screen 0 1024x768x24 -noreset" "$1" "$2" "${4:-$build/Tanglor3}" "${3:-}" "$here/tests/extra/lib/game-in-x.sh"
}
