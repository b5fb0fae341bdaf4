#!/usr/bin/env bash
# A run of the game leaves its content's files as it found them: started in
# a copy of content/ with the studio splash, run through the splash (its
# pictures, music and sounds) to the main menu (its music) and closed, every
# file the copy held before holds the same bytes after, and no file is added
# (no scrambled side copy beside a picture or a sound: those go to the data
# folder or nowhere). The sound and music files above all: they are read in
# the form they are in (as the content recipes stored them, or plain), never
# rewritten.
# Called by test.sh with the build folder as $1.
set -euo pipefail
source "$(dirname "$0")/lib/preamble.sh"
need tool xvfb-run sha256sum
need program "$build/Tanglor3"
need content branding/Splash1.jpg music/menu.ogg

make_work
source "$here/tests/extra/lib/x-run.sh"
content="$work/content"
make_game_folder "$content" branding players.cfg
sed -i 's/^checkcpu=1/checkcpu=0/' "$content/game.cfg"
# A designer's plain Ogg files ("OggS", as oggenc writes them) beside the
# stored ones: the game reads both as they are.
for ogg in "$content"/music/*.ogg "$content"/sounds/menu/*.ogg; do
  printf OggS | dd of="$ogg" bs=4 count=1 conv=notrunc status=none
done
(cd "$content" && find . -type f -print0 | LC_ALL=C sort -z | xargs -0 sha256sum) > "$work/before.txt"
# output.txt is the harness's own (the game's standard output and error).
names() { (cd "$content" && find . ! -type d ! -path ./output.txt | LC_ALL=C sort); }
names > "$work/names-before.txt"
grep -q '\.ogg$' "$work/before.txt" || { echo "the game's folder holds no Ogg file"; exit 1; }

cat > "$work/run.sh" <<'INNER'
#!/usr/bin/env bash
# Inside Xvfb: the game through its splash to the menu, then a close request.
source "$4" "$1" "$2" "$3"
rm -f "$log"
open_game
wait_for "The main menu is open" || exit 1
close_game
INNER
chmod +x "$work/run.sh"
run_in_x "$work/run.sh" "$content" ""

if ! (cd "$content" && sha256sum --quiet -c "$work/before.txt") > "$work/changed.txt" 2>&1; then
  echo "the game changed files of its content: $(grep -c FAILED "$work/changed.txt")"
  head -20 "$work/changed.txt"
  exit 1
fi
names > "$work/names-after.txt"
LC_ALL=C comm -13 "$work/names-before.txt" "$work/names-after.txt" > "$work/added.txt"
if [ -s "$work/added.txt" ]; then
  echo "the game wrote new files into its content: $(wc -l < "$work/added.txt")"
  head -20 "$work/added.txt"
  exit 1
fi
echo "1 passed, 0 failed"
