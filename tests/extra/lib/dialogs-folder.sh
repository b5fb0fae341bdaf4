# Sourced by the scripts of tests/extra that show the game's dialogs with
# tests/dialogs/dialogs_window, after they set $here and $build.
# make_dialogs_folder FOLDER makes the game's folder that program runs in, by
# tools/make-game-folder.sh (with the shipped players), and gives it game
# options of its own in place of the game's: a 1024 x 768 window, no
# processor check, the framework's lines in the log.
make_dialogs_folder() {
  "$here/tools/make-game-folder.sh" "$1" players.cfg
  printf '[game]\nfullscreen=0\ncheckcpu=0\nusedebugvar=1\ndebugAllowed=1\nappwidth=1024\nappheight=768\n' \
    > "$1/game.cfg"
}
