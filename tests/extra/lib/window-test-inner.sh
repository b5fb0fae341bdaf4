# Sourced inside Xvfb by the inner scripts of tests/extra that run a window
# test, with the arguments: the test program and the work folder. Its output
# goes to $output (where point_at reads the pointer's lines); start_test
# VARIABLE FILTER LINE starts the test with VARIABLE=1 and waits until it
# says LINE (the process id is then in $pid); start_program LINE COMMAND...
# does the same for a program of its own; wait_for LINE waits for a later
# line; end_test checks that the test ended well and said LINE. The waits,
# the pointer and the screenshots come from in-x.sh.
set -euo pipefail
program=$1 work=$2
output="$work/output.txt" said="$work/output.txt"
source "$(dirname "${BASH_SOURCE[0]}")/in-x.sh"

_start() {
  local line=$1
  shift
  "$@" > "$output" 2>&1 &
  pid=$!
  local until=$((SECONDS + window_patience))
  while [ $SECONDS -lt $until ]; do
    grep -q "$line" "$output" 2>/dev/null && return 0
    kill -0 $pid 2>/dev/null || { wait $pid || true; cp "$output" "$output.failed"; return 1; }
    sleep 0.05
  done
  return 1
}
start_program() {
  _start "$@" || { echo "the program never said: $1"; tail -30 "$output.failed" "$output" 2>/dev/null; exit 1; }
}
start_test() { start_program "$3" env "$1=1" "$program" --gtest_filter="$2"; }

wait_for() {
  until_true grep -q "$1" "$output" && return 0
  echo "the program never said: $1"; tail -30 "$output"; kill -9 $pid 2>/dev/null || true; return 1
}

end_test() {
  local status=0
  wait $pid || status=$?
  [ $status -eq 0 ] || { echo "the program ended with $status"; tail -30 "$output"; exit 1; }
  grep -q "$1" "$output" || { echo "the program never said: $1"; tail -30 "$output"; exit 1; }
  grep -q "\[  PASSED  \] 1 test" "$output" || { echo "the window test did not pass"; tail -30 "$output"; exit 1; }
}
