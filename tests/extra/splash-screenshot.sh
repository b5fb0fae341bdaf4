#!/usr/bin/env bash
# The game in a real X window (Xvfb): a screenshot taken while the first
# splash page shows must match the golden pictures of tests/golden (the
# whole screen at 128 x 96, and the square around the pointer at full size,
# where the drawn arrow must sit on the pointer that xdotool moved).
# Called by test.sh with the build folder as $1.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$here/build/test}" && pwd)
for tool in xvfb-run xdotool import compare; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is missing"; exit 0; }
done
[ -f "$here/content/images/splash/brindlewick.jpg" ] || { echo "skipped: content/ is not made"; exit 0; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
game="$work/game"
mkdir -p "$game" "$work/data"
(cd "$here/content" && cp -r cfg images fonts sounds music "$game/")
cp -r "$here/tests/fixtures/shell/." "$game/"
# The first page stays until the screenshot is taken.
printf '[splashpages]\nsplash1displaytime=60000\n' >> "$game/cfg/splash.cfg"

cat > "$work/run.sh" <<'INNER'
#!/usr/bin/env bash
# Inside Xvfb: start the game, put the pointer at (300, 200), take the shot.
source "$4" "$1" "$2" "$3"
open_game
retry xdotool mousemove 320 220
wait_for "Splash state 3"
retry xdotool mousemove 300 200
sleep 0.5
retry import -window root "$shot"
kill -TERM $pid
status=0
wait $pid || status=$?
[ $status -eq 0 ] || { echo "the game ended with $status"; tail -20 "$folder/output.txt"; exit 1; }
INNER
chmod +x "$work/run.sh"

source "$here/tests/extra/lib/x-run.sh"
run_in_x "$work/run.sh" "$game" "$work/shot.png"

# Differing pixels beyond a 2% colour distance, against a tolerance.
differing() { compare -metric AE -fuzz 2% "$1" "$2" null: 2>&1 || true; }
/usr/bin/convert "$work/shot.png" -resize '128x96!' "$work/screen.png"
/usr/bin/convert "$work/shot.png" -crop 64x64+268+168 +repage "$work/pointer.png"
screen=$(differing "$work/screen.png" "$here/tests/golden/splash1-screen.png")
pointer=$(differing "$work/pointer.png" "$here/tests/golden/splash1-pointer.png")
echo "differing pixels: screen $screen of 12288, pointer square $pointer of 4096"
failed=0
[ "${screen%.*}" -le 250 ] 2>/dev/null || { echo "the screen does not show the first splash page"; failed=1; }
[ "${pointer%.*}" -le 80 ] 2>/dev/null || { echo "the arrow is not drawn on the pointer"; failed=1; }
if [ $failed -ne 0 ]; then
  keep="$here/build/splash-screenshot.png"
  cp "$work/shot.png" "$keep"
  echo "screenshot kept as $keep"
  exit 1
fi
echo "1 passed, 0 failed"
