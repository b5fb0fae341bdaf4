#!/usr/bin/env bash
# The fixture cut scene (tests/fixtures/cutscene) in a real X window (Xvfb),
# played by the test CutSceneWindow.* of test_smart: a screenshot taken while
# the first scene shows its picture and text must match the golden picture
# tests/golden/cutscene1-screen.png (the whole screen at 128 x 96); the
# second scene must follow when the first one's voice ends; a click on the
# skip button, in the window that xdotool finds, must end the scene with the
# owner in its return state.
# Called by test.sh with the build folder as $1. With --make-golden as $2 it
# writes the golden picture from this run's screenshot instead (look at it).
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$here/build/test}" && pwd)
golden="$here/tests/golden/cutscene1-screen.png"
for tool in xvfb-run xdotool import compare espeak-ng oggenc; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is missing"; exit 0; }
done
[ -x "$build/tests/test_smart" ] || { echo "skipped: test_smart is not built"; exit 0; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat > "$work/run.sh" <<'INNER'
#!/usr/bin/env bash
# Inside Xvfb: start the scene, take the shot, click the skip button.
set -euo pipefail
program=$1 work=$2
out="$work/output.txt"
# The X tools get a few tries; the program under test gets one start (Xvfb
# runs with -noreset, see lib/x-run.sh).
retry() { for _ in 1 2 3 4 5; do "$@" && return 0; sleep 0.2; done; return 1; }
start_program() {
  SKTEST_CUTSCENE_WINDOW=1 "$program" --gtest_filter='CutSceneWindow.*' > "$out" 2>&1 &
  pid=$!
  for _ in $(seq 1200); do
    grep -q "scene 1 shown" "$out" 2>/dev/null && return 0
    kill -0 $pid 2>/dev/null || { wait $pid || true; cp "$out" "$out.failed"; return 1; }
    sleep 0.05
  done
  return 1
}
start_program || { echo "the scene never showed"; tail -30 "$out.failed" "$out" 2>/dev/null; exit 1; }
wait_for() {
  for _ in $(seq 1200); do
    grep -q "$1" "$out" 2>/dev/null && return 0
    kill -0 $pid 2>/dev/null || break
    sleep 0.05
  done
  echo "the program never said: $1"; tail -30 "$out"; kill -9 $pid 2>/dev/null || true; return 1
}
# The pointer fades out in 200 ms after its window.
sleep 0.4
retry import -window root "$work/shot.png"
wait_for "scene 2 speaks"
window=$(retry xdotool search --sync --name "Cut scene" | head -1)
# The skip button stands at (832, 700), 160 x 48.
retry xdotool mousemove --window "$window" 912 724
sleep 0.2
retry xdotool click 1
status=0
wait $pid || status=$?
[ $status -eq 0 ] || { echo "the program ended with $status"; tail -30 "$out"; exit 1; }
grep -q "owner in return state 77" "$out" || { echo "the owner never reached its return state"; tail -30 "$out"; exit 1; }
grep -q "\[  PASSED  \] 1 test" "$out" || { echo "the window test did not pass"; tail -30 "$out"; exit 1; }
INNER
chmod +x "$work/run.sh"

export XDG_DATA_HOME="$work/data" HOME="$work"
# The test program takes the dummy driver unless told otherwise.
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$here/tests/lsan.supp:print_suppressions=0}
xvfb-run -a -s "-screen 0 1024x768x24 -noreset" "$work/run.sh" "$build/tests/test_smart" "$work"

/usr/bin/convert "$work/shot.png" -resize '128x96!' -strip "$work/screen.png"
if [ "${2:-}" = "--make-golden" ]; then
  cp "$work/screen.png" "$golden"
  cp "$work/shot.png" "$here/build/cutscene-screenshot.png"
  echo "made $golden (full screenshot: build/cutscene-screenshot.png)"
  exit 0
fi
# Differing pixels beyond a 2% colour distance, against a tolerance.
differing=$(compare -metric AE -fuzz 2% "$work/screen.png" "$golden" null: 2>&1 || true)
echo "differing pixels: screen $differing of 12288"
if ! [ "${differing%.*}" -le 250 ] 2>/dev/null; then
  keep="$here/build/cutscene-screenshot.png"
  cp "$work/shot.png" "$keep"
  echo "the screen does not show the first scene; screenshot kept as $keep"
  exit 1
fi
echo "1 passed, 0 failed"
