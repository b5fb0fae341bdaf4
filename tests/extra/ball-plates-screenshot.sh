#!/usr/bin/env bash
# The ball puzzle and the plates solitaire in a real X window (Xvfb), as the
# scripted player leaves them (tests/minigames/*.play.cpp):
# - the ball board half won, one piece held between its rack and the board
#   with its balls fanned out part of the way, must match
#   tests/golden/ball-drag-screen.png;
# - a stacked plates table as it is dealt must match
#   tests/golden/plates-stacked-screen.png.
# The pictures are the screen below the HUD's top panel (whose clock runs) at
# a quarter of its size. Called by test.sh with the build folder as $1. With
# --update-golden as $2 the two shots become the golden pictures (look at
# them first).
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$here/build/test}" && pwd)
update=${2:-}
for tool in xvfb-run compare convert identify; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is missing"; exit 0; }
done
program=$build/Tanglor3Tests
[ -x "$program" ] || { echo "skipped: $program is not built"; exit 0; }

work=$(mktemp -d)
if [ -n "${KEEP_WORK:-}" ]; then echo "kept: $work"; else trap 'rm -rf "$work"' EXIT; fi
shots=$work/shots
mkdir -p "$shots"
unset SDL_VIDEODRIVER
export SDL_AUDIODRIVER=dummy
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$here/tests/lsan.supp:print_suppressions=0}

ball=$shots/BallGame.SolidBoardWonPieceByPiece-middrag.png
plates=$shots/PlatesGame.StackedTableShown-table.png
# Xvfb now and then refuses a client that connects right after another has gone.
for _ in 1 2 3; do
  rm -f "$shots"/*.png
  if PLAY_WINDOW=1 PLAY_SHOTS=$shots xvfb-run -a -s "-screen 0 1024x768x24 -noreset" "$program" \
      --gtest_filter='BallGame.SolidBoardWonPieceByPiece:PlatesGame.StackedTableShown' > "$work/out.txt" 2>&1 \
      && [ -f "$ball" ] && [ -f "$plates" ]; then
    break
  fi
done
[ -f "$ball" ] && [ -f "$plates" ] || { echo "the scenarios did not run in X"; tail -40 "$work/out.txt"; exit 1; }

small() { convert "$1" -crop 1024x700+0+68 +repage -resize '256x175!' -strip "$2"; }
small "$ball" "$work/ball.png"
small "$plates" "$work/plates.png"
if [ "$update" = --update-golden ]; then
  cp "$work/ball.png" "$here/tests/golden/ball-drag-screen.png"
  cp "$work/plates.png" "$here/tests/golden/plates-stacked-screen.png"
  mkdir -p "$here/build"
  cp "$ball" "$here/build/ball-drag-screenshot.png"
  cp "$plates" "$here/build/plates-stacked-screenshot.png"
  echo "made tests/golden/ball-drag-screen.png and plates-stacked-screen.png (full size under build/)"
  exit 0
fi
source "$here/tests/extra/lib/golden.sh"
check_golden ball-drag "$work/ball.png" "$ball" 150 "the ball board with a piece fanned out mid-drag"
check_golden plates-stacked "$work/plates.png" "$plates" 150 "the stacked plates table"
echo "the ball board and the plates table look as they should"
