# Sourced by the inner scripts' helpers (game-in-x.sh, window-test-inner.sh),
# which define retry and start the program ($pid): the waits on the screen
# and the pointer's moves.
#
# The waits here and in the helpers wait for a condition (a log line, a
# screen at rest); their bounds on the wall clock only guard against a hang,
# far above what a busy machine needs: window_patience seconds.
window_patience=240

# until_true COMMAND...: runs COMMAND until it succeeds, a poll every 50 ms;
# answers 1 if it never does (within the guard) or the program has ended.
until_true() {
  local until=$((SECONDS + window_patience))
  while [ $SECONDS -lt $until ]; do
    "$@" && return 0
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.05
  done
  return 1
}

# The window's id, by its caption (a regular expression).
window_named() { retry timeout 20 xdotool search --sync --name "$1" | head -1; }

# point_at X Y: the pointer to X,Y in the window $window (on the screen when
# $window is empty), and waits until the program has it there: the last of
# its "pointer at X Y" lines, in the file $said, names the place. A program's
# main loop folds a pass's burst of motion into its last: a drag's way and a
# hover are seen only when each motion has come before the next.
point_at() {
  local where=()
  [ -z "${window:-}" ] || where=(--window "$window")
  retry xdotool mousemove "${where[@]}" "$1" "$2"
  until_true _pointer_is "pointer at $1 $2" && return 0
  echo "the program never had the pointer at $1 $2"; tail -20 "$said"; kill -9 "$pid" 2>/dev/null || true
  return 1
}
_pointer_is() { [ "$(grep -o 'pointer at [0-9]* [0-9]*' "$said" 2>/dev/null | tail -1)" = "$1" ]; }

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

# still_shot FILE [X,Y,W,H]...: screenshots of the whole screen until three in
# a row agree outside the rectangles (where things move by design); the last
# becomes FILE. The looks stand a fifth of a second apart and more (a look
# takes longer on a busy machine, as the game's frames do): a busy machine's
# frame may outlast a tenth of a second, and two looks without a frame
# between them agree in the middle of a fade. This waits for fades, glides
# and the pointer's fade-out as long as they take and no longer; a screen
# that never rests is shot at the guard as it stands (its check then fails).
still_shot() {
  local file=$1 draw=() r x y w h
  shift
  for r in "$@"; do
    IFS=, read -r x y w h <<< "$r"
    draw+=(-draw "rectangle $x,$y $((x + w - 1)),$((y + h - 1))")
  done
  # Raw pixels compare at once with cmp where nothing is masked.
  local before="$file.before.miff" now="$file.now.miff" kind=rgb
  [ ${#draw[@]} -eq 0 ] || kind=miff
  local until=$((SECONDS + window_patience)) agreed=0
  retry import -window root "$kind:$before"
  while [ $SECONDS -lt $until ]; do
    sleep 0.2
    retry import -window root "$kind:$now"
    if { [ $kind = rgb ] && cmp -s "$before" "$now"; } ||
      { [ $kind = miff ] && [ "$(/usr/bin/convert "$before" "$now" -fill black "${draw[@]}" -metric AE \
        -compare -format '%[distortion]' info: 2>/dev/null)" = 0 ]; }; then
      agreed=$((agreed + 1))
      [ $agreed -lt 2 ] || break
    else
      agreed=0
    fi
    mv "$now" "$before"
  done
  rm -f "$before" "$now"
  # The screen stands still: this shot is the same picture.
  retry import -window root "$file"
}

# wait_for_screen PICTURE X,Y,W,H: waits until the screen's rectangle shows
# what PICTURE shows there; answers 1 if it never does (within the guard).
wait_for_screen() {
  local x y w h until=$((SECONDS + window_patience))
  IFS=, read -r x y w h <<< "$2"
  /usr/bin/convert "$1" -crop "${w}x${h}+${x}+${y}" +repage "$1.area.png"
  while [ $SECONDS -lt $until ]; do
    retry import -window root -crop "${w}x${h}+${x}+${y}" +repage "$1.now.png"
    [ "$(compare -metric AE -fuzz 3% "$1.area.png" "$1.now.png" null: 2>&1 || true)" = 0 ] && return 0
    sleep 0.1
  done
  return 1
}

# shot_showing FILE PICTURE X,Y,W,H: screenshots of the whole screen until the
# rectangle shows what PICTURE shows there; that shot is FILE. For a screen
# that moves on by itself: the shot checked is the shot kept, so a page that
# turns between a wait and a later shot cannot slip in.
shot_showing() {
  local x y w h until=$((SECONDS + window_patience))
  IFS=, read -r x y w h <<< "$3"
  /usr/bin/convert "$2" -crop "${w}x${h}+${x}+${y}" +repage "$1.area.png"
  while [ $SECONDS -lt $until ]; do
    retry import -window root "$1"
    /usr/bin/convert "$1" -crop "${w}x${h}+${x}+${y}" +repage "$1.now.png"
    [ "$(compare -metric AE -fuzz 3% "$1.area.png" "$1.now.png" null: 2>&1 || true)" = 0 ] && return 0
    sleep 0.1
  done
  return 1
}
