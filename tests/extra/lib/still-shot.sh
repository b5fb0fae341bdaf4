# Sourced by the inner scripts' helpers (game-in-x.sh, window-test-inner.sh),
# which define retry.
#
# still_shot FILE [X,Y,W,H]...: screenshots of the whole screen until two in
# a row, a tenth of a second apart, agree outside the rectangles (where
# things move by design); the last becomes FILE. This waits for fades,
# glides and the pointer's fade-out as long as they take and no longer.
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
  retry import -window root "$kind:$before"
  for _ in $(seq 50); do
    sleep 0.1
    retry import -window root "$kind:$now"
    if { [ $kind = rgb ] && cmp -s "$before" "$now"; } ||
      { [ $kind = miff ] && [ "$(/usr/bin/convert "$before" "$now" -fill black "${draw[@]}" -metric AE \
        -compare -format '%[distortion]' info: 2>/dev/null)" = 0 ]; }; then
      break
    fi
    mv "$now" "$before"
  done
  rm -f "$before" "$now"
  # The screen stands still: this shot is the same picture.
  retry import -window root "$file"
}

# wait_for_screen PICTURE X,Y,W,H: waits (ten seconds at most) until the
# screen's rectangle shows what PICTURE shows there; answers 1 if it never does.
wait_for_screen() {
  local x y w h
  IFS=, read -r x y w h <<< "$2"
  /usr/bin/convert "$1" -crop "${w}x${h}+${x}+${y}" +repage "$1.area.png"
  for _ in $(seq 100); do
    retry import -window root -crop "${w}x${h}+${x}+${y}" +repage "$1.now.png"
    [ "$(compare -metric AE -fuzz 3% "$1.area.png" "$1.now.png" null: 2>&1 || true)" = 0 ] && return 0
    sleep 0.1
  done
  return 1
}
