# Sourced by the window scripts that play the main puzzle's scenarios, after
# the preamble (preamble.sh): needs content/ made (see need.sh), then gives
# them scenario-shots.sh's play_scenarios and check_shot.
need content images/minigames/Tanglor/slice.png
source "$here/tests/extra/lib/scenario-shots.sh"
