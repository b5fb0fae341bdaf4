#!/usr/bin/env bash
# The headless play scenarios (CTest label "play") of the build folder given
# as $1, run three at a time a core, so that every game frames slower than it
# would alone: a verdict that hangs on the machine's speed shows here. One
# round runs them all; further rounds follow while the time allowed
# (SK_PLAY_LOAD_SECONDS, 300 s unless set) can hold another round as long as
# the last. Any failure in any round fails the script, named with its round.
set -euo pipefail
source "$(dirname "$0")/lib/preamble.sh"
need program "$build/Tanglor3Tests"

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$here/tests/lsan.supp:print_suppressions=0}
allowed=${SK_PLAY_LOAD_SECONDS:-300}
jobs=$((3 * ${SK_JOBS:-$(nproc)}))
make_work

started=$SECONDS round=0 last=0 failed=0
while [ $round -eq 0 ] || [ $((SECONDS - started + last)) -le "$allowed" ]; do
  round=$((round + 1))
  round_started=$SECONDS
  if ctest --test-dir "$build" -L play -j "$jobs" --no-tests=error --output-on-failure > "$work/round.txt" 2>&1; then
    echo "round $round: $(grep -E '^[0-9]+% tests passed' "$work/round.txt" || echo 'passed') ($((SECONDS - round_started)) s)"
  else
    echo "round $round failed ($((SECONDS - round_started)) s):"
    cat "$work/round.txt"
    failed=1
  fi
  last=$((SECONDS - round_started))
done
echo "$round round(s) of the plays, $jobs at a time, in $((SECONDS - started)) s"
exit $failed
