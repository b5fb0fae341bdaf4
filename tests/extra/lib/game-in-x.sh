# Sourced inside Xvfb by the scripts of tests/extra that run the game (or a
# program on the library's start-up) in a real X window, with the arguments:
# the game's working folder, the program, and where a screenshot goes.
# open_game [ARGUMENTS] starts it there and waits for its window; the
# process id is then in $pid, its log in $log (the data folder is named after
# the program), its output in $output. The waits (wait_for LINE: a line of
# its log), the pointer and the screenshots come from in-x.sh.
set -euo pipefail
folder=$1 program=$2 shot=$3
log="$XDG_DATA_HOME/Brindlewick/$(basename "$program")/debug.txt"
output="$folder/output.txt"
cd "$folder"
source "$(dirname "${BASH_SOURCE[0]}")/in-x.sh"

open_game() {
  start_until "Display format: Ashift" "$program" "$@" || { echo "the game's window never opened"; tail -20 "$output"; exit 1; }
}

# shot_when FILE X,Y,W,H CONDITION: screenshots until the rectangle meets the
# condition (an ImageMagick fx expression over the rectangle, such as
# "maxima.r > 0.5"); the first that does is FILE. For a screen that stands too
# briefly to wait for it to rest: the shot that shows it is the one kept.
# Answers 1 if it never does while the game runs (within the guard).
shot_when() { kill -0 "$pid" 2>/dev/null && until_true _shot_meets "$@"; }
_shot_meets() {
  local x y w h
  IFS=, read -r x y w h <<< "$2"
  retry import -window root "$1"
  [ "$(/usr/bin/convert "$1" -crop "${w}x${h}+${x}+${y}" +repage -format "%[fx:$3]" info:)" = 1 ]
}

# Waits until the game has ended by itself after WHAT (within the guard); it
# must have ended with status 0.
game_ends() {
  local status=0
  until_true _has_ended || fail "$1 did not end the game"
  wait $pid || status=$?
  [ $status -eq 0 ] || fail "the game ended with $status after $1"
}

# plays_on TEXT: the game, once in play, goes on: the log shows TEXT, which
# the game writes seconds of its own clock after its screen came (its play
# begun, its first help shown), and the program runs still. A game that quits
# or crashes a moment after it entered play fails here, where a close at
# once would have ended it first.
plays_on() {
  wait_for "$1" || fail "the game did not play on to: $1"
  kill -0 $pid 2>/dev/null || { ended; fail "the game ended once it had logged: $1"; }
}

# Ends the game the way a desktop session does (a termination signal); it
# must be running still, and then leave cleanly.
close_game() {
  kill -0 $pid 2>/dev/null || fail "the game had ended before it was closed"
  kill -TERM $pid
  local status=0
  wait $pid || status=$?
  [ $status -eq 0 ] || fail "the game ended with $status after a close request"
}
