#!/usr/bin/env bash
# Makes the golden pictures of the splash screenshot test from the content
# they show: the studio splash's first picture with the arrow pointer drawn
# with its hot spot (2, 2) on the pointer at (300, 200), as the whole screen
# at 128 x 96 and as the 64 x 64 square around the pointer at full size. Run
# it again when the picture, the pointer or the pointer's hot spot change.
# Usage: tests/golden/make-golden.sh [CONTENT_DIR]
set -euo pipefail
cd "$(dirname "$0")"
content=${1:-../../content}
im=/usr/bin/convert
screen=$(mktemp --suffix=.png)
trap 'rm -f "$screen"' EXIT
"$im" "$content/branding/Splash1.jpg" "$content/images/cursors/arrow.png" \
  -geometry +298+198 -composite "$screen"
"$im" "$screen" -resize 128x96! -strip splash1-screen.png
"$im" "$screen" -crop 64x64+268+168 +repage -strip splash1-pointer.png
echo "made tests/golden/splash1-screen.png and splash1-pointer.png"
