# Sourced by the window scripts that play the main puzzle's scenarios, after
# they set $here, $build and $update: skips when content/ is not made, then
# gives them scenario-shots.sh's play_scenarios and check_shot.
[ -f "$here/content/images/minigames/Tanglor/slice.png" ] || { echo "skipped: content/ is not made"; exit 0; }
source "$here/tests/extra/lib/scenario-shots.sh"
