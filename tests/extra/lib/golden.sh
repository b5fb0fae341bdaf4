# Sourced by the scripts of tests/extra that compare a screenshot with a
# small golden picture, after they set $here (the repository) and $update
# (their second argument).
#
# check_golden NAME SMALL FULL LIMIT WHAT: SMALL is the screenshot made
# small, FULL the whole one. With --update-golden SMALL becomes
# tests/golden/NAME-screen.png (FULL is kept as build/NAME-screenshot.png
# for a look) and the script ends. Otherwise more than LIMIT pixels that
# differ beyond 2% fail the script, keeping FULL in the same place; WHAT
# says what the screen should have shown.
check_golden() {
  local name=$1 small=$2 full=$3 limit=$4 what=$5
  local golden="$here/tests/golden/$name-screen.png" kept="$here/build/$name-screenshot.png"
  mkdir -p "$here/build"
  if [ "$update" = --update-golden ]; then
    cp "$small" "$golden"
    cp "$full" "$kept"
    echo "made $golden (full size: build/$name-screenshot.png)"
    exit 0
  fi
  local differing
  differing=$(compare -metric AE -fuzz 2% "$small" "$golden" null: 2>&1 || true)
  echo "differing pixels: $differing of $(identify -format '%[fx:w*h]' "$golden")"
  if ! [ "${differing%.*}" -le "$limit" ] 2>/dev/null; then
    cp "$full" "$kept"
    echo "the screen does not show $what; screenshot kept as build/$name-screenshot.png"
    exit 1
  fi
}
