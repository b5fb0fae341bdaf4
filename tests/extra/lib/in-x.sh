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

# said_times TEXT: how many of the program's lines hold TEXT. heard TEXT N:
# whether N of them do.
said_times() { grep -c -- "$1" "${lines:-$log}" 2>/dev/null || true; }
heard() { [ "$(said_times "$1")" -ge "$2" ]; }

# A press that comes a moment after a dialog or a scene's buttons come or go,
# or while a dialog fades, is refused, and the program says so: a line that
# holds this, one for each press refused.
refused_press="refuses a press"

# press_until TEXT N COMMAND...: COMMAND (a click or a drag) until the
# program's lines hold TEXT N times. After each act it waits for the
# program's word on it: TEXT the N-th time, or one more press refused, on
# which it acts again. Fails when the program says neither, or refuses every
# press.
press_until() {
  local text=$1 n=$2 refused
  shift 2
  for _ in 1 2 3 4 5 6 7 8 9 10; do
    refused=$(said_times "$refused_press")
    "$@" || return 1
    until_true _heard_or_refused "$text" "$n" "$refused" ||
      fail "after a press the program said neither \"$text\" ($n times) nor that it refused the press"
    heard "$text" "$n" && return 0
  done
  fail "the program refused every press meant for: $text"
}
_heard_or_refused() { heard "$1" "$2" || [ "$(said_times "$refused_press")" -gt "$3" ]; }

# drag_taken COMMAND...: COMMAND (a drag) again as long as the program says it
# refused its press. The drag's moves after its press are said after the
# press's refusal, so once the drag is done its refusal is in the lines if
# there was one.
drag_taken() {
  local refused
  for _ in 1 2 3 4 5 6 7 8 9 10; do
    refused=$(said_times "$refused_press")
    "$@" || return 1
    [ "$(said_times "$refused_press")" -gt "$refused" ] || return 0
  done
  fail "the program refused every press of: $*"
}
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
