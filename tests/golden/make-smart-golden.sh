#!/usr/bin/env bash
# Makes the golden picture of the smart-screen drag test from the pictures it
# shows: the night-blue window, the board at the screen's place (40, 30), the
# star snapped onto its target (500, 150) and the moon back home (100, 350);
# the targets themselves are drawn almost transparent. Kept at 200 x 150.
# Run it again when the fixture's pictures or places change.
# Usage: tests/golden/make-smart-golden.sh
set -euo pipefail
cd "$(dirname "$0")"
im=/usr/bin/convert
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
/usr/bin/python3 ../fixtures/smart/make-pictures.py "$work"
pictures=$work/images/smart
"$im" -size 800x600 'xc:rgb(16,12,38)' \
  "$pictures/board.png" -geometry +40+30 -composite \
  "$pictures/star.png" -geometry +500+150 -composite \
  "$pictures/moon.png" -geometry +100+350 -composite \
  -resize '200x150!' -strip smart-drag.png
echo "made tests/golden/smart-drag.png"
