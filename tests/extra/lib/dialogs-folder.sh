# Sourced by the scripts of tests/extra that show the game's dialogs with
# tests/dialogs/dialogs_window, after they set $here and $build.
# make_dialogs_folder FOLDER makes the game's folder that program runs in:
# the configurations, fonts, the menu's and the dialogs' pictures and sounds,
# and game options for a 1024 x 768 window.
# small_screen SHOT OUT keeps the whole screen at 256 x 192, as the golden
# pictures hold it; keep_golden SMALL GOLDEN SHOT... makes SMALL the golden
# picture and keeps the full screenshots in build/ to be looked at.
# differing PICTURE GOLDEN answers the pixels beyond a 2% colour distance.
make_dialogs_folder() {
  mkdir -p "$1/images" "$1/sounds"
  (cd "$here/content" && cp -r cfg fonts players.cfg "$1/" && cp -r images/menu images/dialogs "$1/images/" &&
    cp -r sounds/menu "$1/sounds/")
  printf '[game]\nfullscreen=0\ncheckcpu=0\nusedebugvar=1\ndebugAllowed=1\nappwidth=1024\nappheight=768\n' \
    > "$1/game.cfg"
}

small_screen() { /usr/bin/convert "$1" -resize '256x192!' -strip "$2"; }

keep_golden() {
  cp "$1" "$2"
  echo "made $2"
  shift 2
  local shot
  for shot in "$@"; do
    cp "$shot" "$here/build/$(basename "$shot")"
    echo "full screenshot: build/$(basename "$shot")"
  done
}

differing() { compare -metric AE -fuzz 2% "$1" "$2" null: 2>&1 || true; }
