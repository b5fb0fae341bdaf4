# Sourced inside Xvfb by the scripts of tests/extra that run the game (or a
# program on the library's start-up) in a real X window, with the arguments:
# the game's working folder, the program, and where a screenshot goes.
# open_game [ARGUMENTS] starts it there and waits for its window; the
# process id is then in $pid, its log in $log (the data folder is named after
# the program), its output in $output. The waits, the pointer and the
# screenshots come from in-x.sh.
set -euo pipefail
folder=$1 program=$2 shot=$3
log="$XDG_DATA_HOME/Brindlewick/$(basename "$program")/debug.txt"
output="$folder/output.txt"
cd "$folder"
source "$(dirname "${BASH_SOURCE[0]}")/in-x.sh"

# Says how the program ended, once it has.
ended() {
  local status=0
  wait $pid || status=$?
  echo "the program ended with $status"
}

# Starts the game and waits until its window is open.
start_game() {
  "$program" "$@" > "$output" 2>&1 &
  pid=$!
  local until=$((SECONDS + window_patience))
  while [ $SECONDS -lt $until ]; do
    grep -q "Display format: Ashift" "$log" 2>/dev/null && return 0
    kill -0 $pid 2>/dev/null || { ended; return 1; }
    sleep 0.05
  done
  return 1
}

# Kills the program and waits until it has ended: a dying program still
# holds its single-instance lock, and the next run's program, started
# meanwhile, would quit at once (with status 0, before its window).
kill_game() {
  kill -9 $pid 2>/dev/null || true
  wait $pid 2>/dev/null || true
}

# Waits until the log holds the text; on failure (or when the program has
# ended meanwhile) shows the end of the log and the program's output.
wait_for() {
  local until=$((SECONDS + window_patience))
  while [ $SECONDS -lt $until ]; do
    grep -q "$1" "$log" 2>/dev/null && return 0
    if ! kill -0 $pid 2>/dev/null; then grep -q "$1" "$log" 2>/dev/null && return 0; break; fi
    sleep 0.05
  done
  echo "the log never showed: $1"; cat "$log" "$output" 2>/dev/null | tail -20
  if kill -0 $pid 2>/dev/null; then kill_game; else ended; fi
  return 1
}

open_game() {
  start_game "$@" || { echo "the game's window never opened"; tail -20 "$output"; exit 1; }
}

# shot_when FILE X,Y,W,H CONDITION: screenshots until the rectangle meets the
# condition (an ImageMagick fx expression over the rectangle, such as
# "maxima.r > 0.5"); the first that does is FILE. For a screen that stands too
# briefly to wait for it to rest: the shot that shows it is the one kept.
# Answers 1 if it never does while the game runs (within the guard).
shot_when() {
  local until=$((SECONDS + window_patience)) x y w h
  IFS=, read -r x y w h <<< "$2"
  while [ $SECONDS -lt $until ] && kill -0 $pid 2>/dev/null; do
    retry import -window root "$1"
    [ "$(/usr/bin/convert "$1" -crop "${w}x${h}+${x}+${y}" +repage -format "%[fx:$3]" info:)" = 1 ] && return 0
  done
  return 1
}

# Waits until the game has ended by itself after WHAT (within the guard); it
# must have ended with status 0.
game_ends() {
  local until=$((SECONDS + window_patience)) status=0
  while [ $SECONDS -lt $until ] && kill -0 $pid 2>/dev/null; do sleep 0.05; done
  kill -0 $pid 2>/dev/null && fail "$1 did not end the game"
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
