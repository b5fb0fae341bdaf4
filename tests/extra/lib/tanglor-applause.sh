# Sourced by the window scripts that compare the main puzzle's applause: the
# masks of what moves by design while it stands (see golden.sh's check_screen).
# The last piece stands in the middle (450-574 x 188-312, compared); around it
# the flare turns and swells, and the HUD's clock and the belt move on.
applause_masks=(mask 0,0,1024,56 "the HUD's clock and lap lights show how long the run took"
  mask 0,656,1024,112 "the belt keeps turning with the matched pieces on it")
for ring in 306,44,412,144 306,312,412,144 306,188,144,124 574,188,144,124; do
  applause_masks+=(mask "$ring" "the flare turns and swells around the last piece")
done
