# Sourced inside Xvfb by the inner scripts' helpers (game-in-x.sh,
# window-test-inner.sh) and by an inner script of its own: what every inner
# script waits and acts with. The program under test is $pid once started;
# it writes its lines to $lines (the game: to its log, $log, when $lines is
# unset), where it has the pointer to $said (its log when $said is unset, see
# pointer.sh) and its output to $output.
#
# The waits here and in the helpers wait for a condition (a line, a screen
# at rest, the program's end); their bounds on the wall clock only guard
# against a hang, far above what a busy machine needs: window_patience
# seconds. Those on the program's lines and on its end are until_true.
window_patience=240

# The X tools (xdotool, import, xclip) get a few tries; the program under
# test gets one start (Xvfb runs with -noreset, see x-run.sh).
retry() { for _ in 1 2 3 4 5; do "$@" && return 0; sleep 0.2; done; return 1; }

# until_true COMMAND...: runs COMMAND until it succeeds, a poll every 50 ms;
# answers 1 if it never does (within the guard) or the program has ended
# without it (COMMAND runs once more then: a line written just before the
# end counts).
until_true() {
  local until=$((SECONDS + window_patience))
  while [ $SECONDS -lt $until ]; do
    "$@" && return 0
    kill -0 "$pid" 2>/dev/null || { "$@"; return; }
    sleep 0.05
  done
  return 1
}

# start_until LINE COMMAND...: starts the program under test (COMMAND, its
# output to $output; the process id then in $pid) and waits until its lines
# hold LINE; answers 1 if they never do (saying how it ended if it has).
start_until() {
  local line=$1
  shift
  "$@" > "$output" 2>&1 &
  pid=$!
  until_true _said "$line" && return 0
  kill -0 "$pid" 2>/dev/null || ended
  return 1
}

# wait_for TEXT: waits until the program's lines hold TEXT; on failure (or
# when the program has ended without it) says so with the end of what the
# program wrote, ends the program and answers 1. The program's lines are
# $lines: the game's log ($log) unless the helper names another file.
wait_for() {
  until_true _said "$1" && return 0
  echo "the program never wrote: $1"
  _show_ends
  if kill -0 "$pid" 2>/dev/null; then kill_program; else ended; fi
  return 1
}
_said() { grep -q -- "$1" "${lines:-$log}" 2>/dev/null; }
_has_ended() { ! kill -0 "$pid" 2>/dev/null; }

# Says how the program ended, once it has.
ended() {
  local status=0
  wait "$pid" || status=$?
  echo "the program ended with $status"
}

# Kills the program and waits until it has ended: a dying program still
# holds its single-instance lock, and the next run's program, started
# meanwhile, would quit at once (with status 0, before its window).
kill_program() {
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

# The window's id, by its caption (a regular expression).
window_named() { retry timeout 20 xdotool search --sync --name "$1" | head -1; }

# fail WHY: says why the run fails, with the end of what the program wrote
# (its log, its lines, its output),
# ends the program (once it has ended, a next run's start is not refused by
# its lock) and the run.
fail() {
  echo "$1"
  _show_ends
  kill_program
  exit 1
}
# The end of each file the program writes to.
_show_ends() {
  local files=() file
  for file in "${log:-}" "${lines:-}" "${said:-}" "${output:-}"; do
    [ -z "$file" ] || [[ " ${files[*]} " == *" $file "* ]] || files+=("$file")
  done
  tail -n 30 "${files[@]}" 2>/dev/null || true
}

source "$(dirname "${BASH_SOURCE[0]}")/pointer.sh"
source "$(dirname "${BASH_SOURCE[0]}")/still-shot.sh"
