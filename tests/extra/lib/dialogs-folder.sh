# Sourced by the scripts of tests/extra that show the game's dialogs with
# tests/dialogs/dialogs_window, after they set $here and $build.
# make_dialogs_folder FOLDER makes the game's folder that program runs in:
# the configurations, fonts, the menu's and the dialogs' pictures and sounds,
# and game options for a 1024 x 768 window.
make_dialogs_folder() {
  mkdir -p "$1/images" "$1/sounds"
  (cd "$here/content" && cp -r cfg fonts players.cfg "$1/" && cp -r images/menu images/dialogs "$1/images/" &&
    cp -r sounds/menu "$1/sounds/")
  printf '[game]\nfullscreen=0\ncheckcpu=0\nusedebugvar=1\ndebugAllowed=1\nappwidth=1024\nappheight=768\n' \
    > "$1/game.cfg"
}
