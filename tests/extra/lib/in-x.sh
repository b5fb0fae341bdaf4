# Sourced inside Xvfb by the inner scripts' helpers (game-in-x.sh,
# window-test-inner.sh) and by an inner script of its own: what every inner
# script waits and acts with. The program under test is $pid once started;
# it writes its lines to $said (the game: to its log, $log, when $said is
# unset) and its output to $output.
#
# The waits here and in the helpers wait for a condition (a log line, a
# screen at rest); their bounds on the wall clock only guard against a hang,
# far above what a busy machine needs: window_patience seconds.
window_patience=240

# The X tools (xdotool, import, xclip) get a few tries; the program under
# test gets one start (Xvfb runs with -noreset, see x-run.sh).
retry() { for _ in 1 2 3 4 5; do "$@" && return 0; sleep 0.2; done; return 1; }

# until_true COMMAND...: runs COMMAND until it succeeds, a poll every 50 ms;
# answers 1 if it never does (within the guard) or the program has ended.
until_true() {
  local until=$((SECONDS + window_patience))
  while [ $SECONDS -lt $until ]; do
    "$@" && return 0
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.05
  done
  return 1
}

# The window's id, by its caption (a regular expression).
window_named() { retry timeout 20 xdotool search --sync --name "$1" | head -1; }

# fail WHY: says why the run fails, with the end of what the program wrote
# (its log, its lines, its output),
# ends the program (once it has ended, a next run's start is not refused by
# its lock) and the run.
fail() {
  echo "$1"
  local files=() file
  for file in "${log:-}" "${said:-}" "${output:-}"; do
    [ -z "$file" ] || [[ " ${files[*]} " == *" $file "* ]] || files+=("$file")
  done
  tail -30 "${files[@]}" 2>/dev/null || true
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  exit 1
}

source "$(dirname "${BASH_SOURCE[0]}")/pointer.sh"
source "$(dirname "${BASH_SOURCE[0]}")/still-shot.sh"
