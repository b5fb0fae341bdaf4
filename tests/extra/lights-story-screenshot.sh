#!/usr/bin/env bash
# The lights board after its scramble and the story book's last page in a
# real X window (Xvfb): the scripted player's scenarios take the pictures
# (PLAY_SHOTS), which must match tests/golden/lights-board-screen.png and
# tests/golden/story-page8-screen.png at a quarter of their size.
# Called by test.sh with the build folder as $1. With --update-golden as $2
# the pictures become the golden ones (look at them first).
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$here/build/test}" && pwd)
update=${2:-}
for tool in xvfb-run compare convert identify; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is missing"; exit 0; }
done
[ -f "$here/content/images/minigames/Lights/lights.png" ] || { echo "skipped: content/ is not made"; exit 0; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$here/tests/extra/lib/golden.sh"
mkdir -p "$work/shots"
export SDL_AUDIODRIVER=dummy PLAY_WINDOW=1 PLAY_SHOTS="$work/shots"
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$here/tests/lsan.supp:print_suppressions=0}
unset SDL_VIDEODRIVER
# X may refuse the first connection on a busy machine: try again.
for try in 1 2 3; do
  if xvfb-run -a -s "-screen 0 1024x768x24 -noreset" "$build/Tanglor3Tests" \
      --gtest_filter='LightsOut.WonWithTwoStates:Story.OpensAtTheLastPage' > "$work/run.txt" 2>&1; then
    break
  fi
  [ $try -lt 3 ] || { tail -40 "$work/run.txt"; exit 1; }
done
for pair in "lights-board:LightsOut.WonWithTwoStates-board.png:the scrambled lights board" \
            "story-page8:Story.OpensAtTheLastPage-page8.png:the story book's last page"; do
  IFS=: read -r name file what <<< "$pair"
  convert "$work/shots/$file" -resize 25% "$work/$name-small.png"
  (check_golden "$name" "$work/$name-small.png" "$work/shots/$file" 400 "$what")
done
