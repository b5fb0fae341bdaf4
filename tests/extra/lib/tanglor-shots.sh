# Sourced by the window scripts that play the main puzzle's scenarios, after
# they set $here, $build and $update: needs content/ made (see need.sh), then
# gives them scenario-shots.sh's play_scenarios and check_shot.
source "$here/tests/extra/lib/need.sh"
need content images/minigames/Tanglor/slice.png
source "$here/tests/extra/lib/scenario-shots.sh"
