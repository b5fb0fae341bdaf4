#!/usr/bin/env bash
# Each step of ./test.sh runs the build it names: test.sh run by step names
# with ctest and cmake replaced by stand-ins that print what they are asked,
# so nothing is built or tested here. The unit tests and the plays of the
# sanitized build reach build/test (the plays with every scenario), the
# Release unit tests build/release, and the output names each step's folder.
# An unknown step name is refused with the list of names.
# Called by test.sh with no folder: it runs test.sh's own builds' names.
set -euo pipefail
source "$(dirname "$0")/lib/preamble.sh"
need content cfg/strings.cfg
make_work
source "$here/tests/extra/lib/checks.sh"

mkdir "$work/bin"
printf '#!/bin/sh\necho "ctest $* (every scenario: ${PLAY_EVERY_SCENARIO:-no})"\n' > "$work/bin/ctest"
printf '#!/bin/sh\necho "cmake $*"\n' > "$work/bin/cmake"
chmod +x "$work/bin/ctest" "$work/bin/cmake"

# step FOLDER CTEST-LINE: the step's output, named with its folder, holds the line.
expect() {
  awk -v head="== $1 on $2 " -v want="$3" 'index($0, "== ") == 1 { on = index($0, head) == 1 }
    on && index($0, want) { found = 1 } END { exit !found }' "$work/out.txt" ||
    check_failed "$1 did not run: $3 ($jobs jobs)"
}
# Both layouts of the last stage: the lanes of a larger machine, and the one
# lane of work on two cores.
for jobs in 8 2; do
  SK_JOBS=$jobs PATH="$work/bin:$PATH" "$here/test.sh" asan-unit-tests sanitized-plays release-unit-tests \
    > "$work/out.txt" 2>&1 || check_failed "the steps failed with stand-ins that pass ($jobs jobs)"
  expect asan-unit-tests build/test "ctest --test-dir build/test --output-on-failure"
  expect sanitized-plays build/test "ctest --test-dir build/test -L play"
  expect sanitized-plays build/test "(every scenario: 1)"
  expect release-unit-tests build/release "ctest --test-dir build/release --output-on-failure"
  grep -q "^  asan-unit-tests on build/test " "$work/out.txt" ||
    check_failed "the summary does not name the step's folder ($jobs jobs)"
  [ $failed -eq 0 ] || cat "$work/out.txt"
done

status=0
"$here/test.sh" no-such-step > "$work/out.txt" 2>&1 || status=$?
[ $status -eq 2 ] || check_failed "an unknown step ended with $status, not 2"
grep -q "^  release-unit-tests$" "$work/out.txt" || check_failed "an unknown step is not answered with the list of steps"
[ $failed -eq 0 ] || cat "$work/out.txt"
[ $failed -eq 0 ] || exit 1
echo "2 passed, 0 failed"
