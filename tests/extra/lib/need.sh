# Sourced by every script of tests/extra that needs something it cannot
# make itself, after it sets $here (the repository):
#
#   need tool NAME...       commands on the PATH (xvfb-run, xdotool, import ...)
#   need program FILE...    programs of the build folder
#   need content FILE...    files of content/, given below it (made by
#                           ./tools/make-content.sh)
#
# A script that cannot run its check must not pass unseen: at the first thing
# missing it says what and ends with status 77. ./test.sh counts that as a
# failure and names the script as one that could not run; only when the
# person running the tests asks for skips with SK_ALLOW_SKIPS=1 does it count
# the script as skipped, and its summary still names it.
need_cannot_run=77

need() {
  local kind=$1 thing why=""
  shift
  for thing in "$@"; do
    case $kind in
      tool) command -v "$thing" >/dev/null || why="$thing is missing" ;;
      program) [ -x "$thing" ] || why="$thing is not built" ;;
      content) [ -f "$here/content/$thing" ] || why="content/ is not made (no content/$thing)" ;;
      *) echo "need: unknown kind $kind"; exit 1 ;;
    esac
    [ -z "$why" ] || break
  done
  [ -n "$why" ] || return 0
  if [ "${SK_ALLOW_SKIPS:-}" = 1 ]; then
    echo "skipped, as SK_ALLOW_SKIPS=1 allows: $why"
  else
    echo "cannot run: $why (SK_ALLOW_SKIPS=1 would skip this script instead of failing)"
  fi
  exit $need_cannot_run
}
