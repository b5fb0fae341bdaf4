# Sourced by in-x.sh: the pointer, as a player moves it, each move paced by
# the program. A program's main loop folds a pass's burst of motion into its
# last: a drag's way and a hover are seen only when each motion has come
# before the next, so every move waits until the program has the pointer
# where it aims: the last of its "pointer at X Y" lines, in the file $said
# (the game's log when unset), names the place. A test program writes them with
# tests/support/SaysPointer.h; the game with game.cfg's saypointer=1, in its
# log. A press sent then lands there: the main loop hands on a pass's motion
# before the pass's buttons.

# point_at X Y: the pointer to X,Y in the window $window (on the screen when
# $window is empty), once the program has it there.
point_at() {
  local where=()
  [ -z "${window:-}" ] || where=(--window "$window")
  retry xdotool mousemove "${where[@]}" "$1" "$2"
  until_true _pointer_is "pointer at $1 $2" && return 0
  echo "the program never had the pointer at $1 $2"; tail -20 "${said:-$log}"; kill -9 "$pid" 2>/dev/null || true
  return 1
}
_pointer_is() { [ "$(grep -o 'pointer at [0-9]* [0-9]*' "${said:-$log}" 2>/dev/null | tail -1)" = "$1" ]; }

# click_at X Y: a click of the left button there, once the program has the
# pointer there.
click_at() { point_at "$1" "$2" && retry xdotool click 1; }

# carry X Y TO_X TO_Y STEPS: presses the left button at X,Y and carries the
# pointer to TO_X,TO_Y in STEPS moves, each once the program has the one
# before (a drag must see the motions between); the caller lets go
# (xdotool mouseup 1), once it has waited for what it needs.
carry() {
  local step
  point_at "$1" "$2" || return 1
  retry xdotool mousedown 1
  for ((step = 1; step <= $5; step++)); do
    point_at $(($1 + ($3 - $1) * step / $5)) $(($2 + ($4 - $2) * step / $5)) || return 1
  done
}

# drag X Y TO_X TO_Y [STEPS]: a carry (in 4 steps unless given) let go at its end.
drag() { carry "$1" "$2" "$3" "$4" "${5:-4}" && retry xdotool mouseup 1; }
