# Sourced inside Xvfb by the inner scripts of tests/extra that run a window
# test, with the arguments: the test program and the work folder. Its output
# goes to $output (its lines, where wait_for and point_at read); start_test
# VARIABLE FILTER LINE starts the test with VARIABLE=1 and waits until it
# says LINE (the process id is then in $pid); start_program LINE COMMAND...
# does the same for a program of its own; end_test checks that the test ended
# well and said LINE. The waits (wait_for LINE: a later line), the pointer
# and the screenshots come from in-x.sh.
set -euo pipefail
program=$1 work=$2
output="$work/output.txt" lines="$work/output.txt" said="$work/output.txt"
source "$(dirname "${BASH_SOURCE[0]}")/in-x.sh"

start_program() {
  start_until "$@" || { echo "the program never said: $1"; tail -30 "$output"; exit 1; }
}
start_test() { start_program "$3" env "$1=1" "$program" --gtest_filter="$2"; }

end_test() {
  local status=0
  wait $pid || status=$?
  [ $status -eq 0 ] || { echo "the program ended with $status"; tail -30 "$output"; exit 1; }
  grep -q "$1" "$output" || { echo "the program never said: $1"; tail -30 "$output"; exit 1; }
  grep -q "\[  PASSED  \] 1 test" "$output" || { echo "the window test did not pass"; tail -30 "$output"; exit 1; }
}
