# Sourced by the scripts of tests/extra that compare a screenshot with a
# golden picture of tests/golden, after they set $here (the repository),
# $build (the build folder) and $update (their second argument).
#
# check_screen NAME SHOT WHAT [half] [mask X,Y,W,H REASON]... [only X,Y,W,H REASON]
#   [allow PIXELS REASON] [against PICTURE]
#
# SHOT (the whole screen, or the part the script cut) is compared at full
# size with tests/golden/NAME.png, or at half size with "half" where a full
# golden would hold only noise. Each "mask" blacks out a rectangle (given in
# SHOT's full-size pixels) where something moves by design, in the shot and
# so in the golden; REASON says what moves; "only" masks everything outside
# its rectangle. Everything else must match: at
# most 0.2 % of the compared pixels may differ beyond a small colour fuzz,
# unless "allow" names another count, with its reason. With "against" the
# golden is PICTURE, which the script made from the content it shows, and is
# never replaced.
#
# A failing comparison leaves NAME-shot.png, NAME-golden.png and
# NAME-difference.png (the differing pixels red over a pale golden) in
# $build/golden-failures and answers 1; WHAT says what the screen should have
# shown.
#
# With --update-golden (or --make-golden) as $update, or GOLDEN_UPDATE=1 in
# the environment (tests/golden/make-golden.sh), the masked shot becomes the
# golden instead; GOLDEN_ONLY=NAME makes only that one and skips the others.
golden_fuzz=3%

# The main puzzle's results panel: its anti-aliased rim takes in the board
# behind it, which is not the same from run to run (a pixel's shade along
# the rim).
results_rim=(mask 16,64,992,4 "the results panel's rim blends with the board behind it, at its top"
  mask 16,64,16,16 "its rounded corners" mask 988,64,16,16 "both of them"
  mask 16,64,4,592 "at its left" mask 1004,64,4,592 "at its right")

golden_updating() {
  case "${update:-}" in --update-golden | --make-golden) return 0 ;; esac
  [ "${GOLDEN_UPDATE:-}" = 1 ]
}

check_screen() {
  local name=$1 shot=$2 what=$3
  shift 3
  local golden="$here/tests/golden/$name.png" half=0 allow="" made=0 draw=() x y w h
  while [ $# -gt 0 ]; do
    case "$1" in
      half) half=1; shift ;;
      mask)
        IFS=, read -r x y w h <<< "$2"
        draw+=(-draw "rectangle $x,$y $((x + w - 1)),$((y + h - 1))")
        shift 3 ;;
      only)
        IFS=, read -r x y w h <<< "$2"
        draw+=(-draw "rectangle 0,0 1023,$((y - 1))" -draw "rectangle 0,$((y + h)) 1023,767"
          -draw "rectangle 0,0 $((x - 1)),767" -draw "rectangle $((x + w)),0 1023,767")
        shift 3 ;;
      allow) allow=$2; shift 3 ;;
      against) golden=$2 made=1; shift 2 ;;
      *) echo "check_screen $name: unknown word $1"; return 1 ;;
    esac
  done
  [ -f "$shot" ] || { echo "$name: no screenshot $shot"; return 1; }
  local size=() masked="$shot.$name.masked.png"
  [ $half -eq 1 ] && size=(-resize 50%)
  if golden_updating; then
    [ $made -eq 0 ] || return 0
    [ -z "${GOLDEN_ONLY:-}" ] || [ "$GOLDEN_ONLY" = "$name" ] || return 0
    /usr/bin/convert "$shot" -fill black "${draw[@]}" "${size[@]}" -strip "$golden"
    echo "made tests/golden/$name.png: look at it before keeping it"
    return 0
  fi
  [ -f "$golden" ] || {
    echo "$name: no golden picture; make it with tests/golden/make-golden.sh BUILD_FOLDER $name"
    return 1
  }
  # One run of ImageMagick: the compared pixels (the picture less its masks),
  # then the masked shot against the golden. Pictures of different sizes
  # give no count (ImageMagick says why), and fail.
  local compared limit differing
  read -r compared differing < <(/usr/bin/convert "$shot" \
    \( +clone -fill black -colorize 100 -fill white "${draw[@]}" "${size[@]}" \
    -format '%[fx:round((1-mean)*w*h)] ' -write info: +delete \) \
    -fill black "${draw[@]}" "${size[@]}" "$golden" -fuzz $golden_fuzz -metric AE -compare \
    -format '%[distortion]\n' info: || true)
  limit=${allow:-$((compared * 2 / 1000))}
  echo "$name: ${differing:-no count of} differing pixels of $compared compared (at most $limit)"
  if [ "${differing%.*}" -le "$limit" ] 2>/dev/null; then return 0; fi
  /usr/bin/convert "$shot" -fill black "${draw[@]}" "${size[@]}" -strip "$masked"
  local kept="$build/golden-failures"
  mkdir -p "$kept"
  cp "$masked" "$kept/$name-shot.png"
  [ -f "$golden" ] && cp "$golden" "$kept/$name-golden.png" &&
    compare -fuzz $golden_fuzz -lowlight-color 'rgba(255,255,255,0.6)' "$golden" "$masked" \
      "$kept/$name-difference.png" 2>/dev/null || true
  echo "$name: the screen does not show $what; shot, golden and difference kept in $kept/$name-*.png"
  return 1
}
