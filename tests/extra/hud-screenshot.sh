#!/usr/bin/env bash
# The test game with the shipped HUD in a real X window (Xvfb), played by the
# test HudWindow.* of test_shell: a screenshot taken once the game screen has
# faded in with its title and saying (hint counter 10, clock 0:00, two coins
# in the meter) must match the golden picture tests/golden/hud-screen.png
# (the whole screen at 128 x 96); a click on the hint button, in the window
# that xdotool finds, must then reach the game and cost a hint.
# Called by test.sh with the build folder as $1. With --make-golden as $2 it
# writes the golden picture from this run's screenshot instead (look at it).
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$here/build/test}" && pwd)
golden="$here/tests/golden/hud-screen.png"
for tool in xvfb-run xdotool import compare; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is missing"; exit 0; }
done
[ -x "$build/tests/test_shell" ] || { echo "skipped: test_shell is not built"; exit 0; }
[ -f "$here/content/images/interface/HUD/fullTop.png" ] || { echo "skipped: content/ is not made"; exit 0; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat > "$work/run.sh" <<'INNER'
#!/usr/bin/env bash
# Inside Xvfb: start the game screen, take the shot, click the hint button.
set -euo pipefail
program=$1 work=$2
out="$work/output.txt"
# Xvfb now and then refuses a client that connects right after another has
# gone: every X client here (the program too) gets a few tries.
retry() { for _ in 1 2 3 4 5; do "$@" && return 0; sleep 0.2; done; return 1; }
start_program() {
  SKTEST_HUD_WINDOW=1 "$program" --gtest_filter='HudWindow.*' > "$out" 2>&1 &
  pid=$!
  for _ in $(seq 1200); do
    grep -q "hud shown" "$out" 2>/dev/null && return 0
    kill -0 $pid 2>/dev/null || { wait $pid || true; cp "$out" "$out.failed"; return 1; }
    sleep 0.05
  done
  return 1
}
retry start_program || { echo "the HUD never showed"; tail -30 "$out.failed" "$out" 2>/dev/null; exit 1; }
retry import -window root "$work/shot.png"
window=$(retry xdotool search --sync --name "Common HUD" | head -1)
# The hint button stands at (102, 0), 56 x 56.
retry xdotool mousemove --window "$window" 130 28
sleep 0.3
retry xdotool click 1
status=0
wait $pid || status=$?
[ $status -eq 0 ] || { echo "the program ended with $status"; tail -30 "$out"; exit 1; }
grep -q "hint pressed" "$out" || { echo "the hint button was not heard"; tail -30 "$out"; exit 1; }
grep -q "\[  PASSED  \] 1 test" "$out" || { echo "the window test did not pass"; tail -30 "$out"; exit 1; }
INNER
chmod +x "$work/run.sh"

export XDG_DATA_HOME="$work/data" HOME="$work"
# The test program takes the dummy driver unless told otherwise.
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$here/tests/lsan.supp:print_suppressions=0}
xvfb-run -a -s "-screen 0 1024x768x24" "$work/run.sh" "$build/tests/test_shell" "$work"

/usr/bin/convert "$work/shot.png" -resize '128x96!' -strip "$work/screen.png"
if [ "${2:-}" = "--make-golden" ]; then
  cp "$work/screen.png" "$golden"
  cp "$work/shot.png" "$here/build/hud-screenshot.png"
  echo "made $golden (full screenshot: build/hud-screenshot.png)"
  exit 0
fi
# Differing pixels beyond a 2% colour distance, against a tolerance.
differing=$(compare -metric AE -fuzz 2% "$work/screen.png" "$golden" null: 2>&1 || true)
echo "differing pixels: screen $differing of 12288"
if ! [ "${differing%.*}" -le 250 ] 2>/dev/null; then
  keep="$here/build/hud-screenshot.png"
  cp "$work/shot.png" "$keep"
  echo "the screen does not show the HUD; screenshot kept as $keep"
  exit 1
fi
echo "1 passed, 0 failed"
