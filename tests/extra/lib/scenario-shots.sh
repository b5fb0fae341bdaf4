# Sourced by the scripts of tests/extra that compare screenshots taken by
# play scenarios in a real X window (Xvfb) with small golden pictures, after
# they set $here (the repository), $build (the build folder) and $update
# (their second argument). Skips the script when a tool is missing.
#
# run_scenario_shots FILTER: one run of Tanglor3Tests with the scenarios of
# the GoogleTest filter; each Screenshot(name) lands in $work/shots as
# <Suite>.<Name>-<name>.png.
# check_shot NAME SHOT WHAT: that shot as the whole screen at 128 x 96
# against tests/golden/NAME-screen.png (see golden.sh); a difference sets
# $failed to 1. The script ends with `exit $failed`.
for tool in xvfb-run import compare convert; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is missing"; exit 0; }
done
source "$here/tests/extra/lib/golden.sh"

work=$(mktemp -d)
if [ -n "${KEEP_WORK:-}" ]; then echo "kept: $work"; else trap 'rm -rf "$work"' EXIT; fi
mkdir -p "$work/shots"
unset SDL_VIDEODRIVER
export SDL_AUDIODRIVER=dummy
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$here/tests/lsan.supp:print_suppressions=0}
failed=0

run_scenario_shots() {
  # One run; Xvfb with -noreset (see x-run.sh).
  PLAY_WINDOW=1 PLAY_SHOTS="$work/shots" xvfb-run -a -s "-screen 0 1024x768x24 -noreset" \
    "$build/Tanglor3Tests" --gtest_filter="$1" > "$work/run.txt" 2>&1 || { tail -60 "$work/run.txt"; exit 1; }
}

check_shot() {
  local full="$work/shots/$2.png" small="$work/$1-small.png"
  [ -f "$full" ] || { echo "no screenshot $2"; failed=1; return; }
  /usr/bin/convert "$full" -resize '128x96!' -strip "$small"
  ( check_golden "$1" "$small" "$full" 200 "$3" ) || failed=1
}
