#!/usr/bin/env bash
# A designer's loop through play.sh's own step: the game runs once (making
# no scrambled side copy in content/, only in the data folder), the studio
# splash's first picture in content/ is replaced by a plain red one of the
# same size, the stale copies (such as one an older build's run left beside
# the picture) are dropped as ./play.sh drops them, and the game started
# again shows red. A copy of players.cfg is kept, whatever its age.
# Called by test.sh with the build folder as $1.
set -euo pipefail
source "$(dirname "$0")/lib/preamble.sh"
need tool xvfb-run import convert identify python3
need program "$build/Tanglor3"
need content branding/Splash1.jpg

make_work
content="$work/content"
data="$work/data/Brindlewick/Tanglor3"
mkdir -p "$data"
source "$here/tests/extra/lib/x-run.sh"
make_game_folder "$content" branding players.cfg
sed -i 's/^checkcpu=1/checkcpu=0/' "$content/game.cfg"

cat > "$work/run.sh" <<'INNER'
#!/usr/bin/env bash
# Inside Xvfb: start the game in content/, wait for the menu behind the
# splash's first picture, take a screenshot when asked, end the game with a
# close request.
source "$4" "$1" "$2" "$3"
rm -f "$log"
open_game
wait_for "Splash state 22"
# Not a still screen: the page moves on to the next by itself, a second or
# so later. The shot kept is the first that shows the middle red, by the
# check's own measure (a shot taken a while after the line may show the
# next page); one that never does is kept as the last taken.
[ -z "$shot" ] || shot_when "$shot" 480,352,64,64 "mean.r >= 200/255 && mean.g <= 60/255 && mean.b <= 60/255" || true
kill -TERM $pid
wait $pid
INNER
chmod +x "$work/run.sh"

run() { run_in_x "$work/run.sh" "$content" "${1:-}"; }

run
page="$content/branding/Splash1.jpg"
logo="$content/images/interface/Logo1.png"
[ ! -e "${logo}e" ] || { echo "the first run made a side copy of a logo in its content"; exit 1; }
[ -f "$data/players.cfge" ] || { echo "the first run made no copy of players.cfg"; exit 1; }
# An older build's run left the page's scrambled copy beside it (every byte's
# low bit flipped).
python3 -c 'import sys; d = open(sys.argv[1], "rb").read(); open(sys.argv[1] + "e", "wb").write(bytes(b ^ 1 for b in d))' "$page"
touch -d '2000-01-01' "${page}e"
# Players' data is the player's own: even a copy older than its file stays.
touch -d '2000-01-01' "$data/players.cfge"
keep=$(md5sum < "$data/players.cfge")
sleep 0.01
convert -size "$(identify -format '%wx%h' "$page")" xc:'#ff0000' -quality 95 "$page"

"$here/tools/drop-stale-copies.sh" "$content" "$data"
[ -f "$data/players.cfge" ] && [ "$(md5sum < "$data/players.cfge")" = "$keep" ] ||
  { echo "the copy of players.cfg was removed or changed"; exit 1; }
[ ! -e "${page}e" ] || { echo "the stale copy of the changed page was not dropped"; exit 1; }
run "$work/shot.png"

# The middle of the screen, where the page shows: red.
colour=$(convert "$work/shot.png" -crop 64x64+480+352 -resize '1x1!' -format '%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]' info:)
echo "page colour after the change: $colour"
IFS=, read -r r g b <<< "$colour"
if [ "$r" -lt 200 ] || [ "$g" -gt 60 ] || [ "$b" -gt 60 ]; then
  cp "$work/shot.png" "$here/build/fresh-copies.png"
  echo "the changed picture does not show (screenshot kept as build/fresh-copies.png)"
  exit 1
fi
echo "1 passed, 0 failed"
