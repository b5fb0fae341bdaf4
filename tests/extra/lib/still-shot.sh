# Sourced by in-x.sh: the waits on the screen (window_patience, retry and
# until_true come from there).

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
