#!/usr/bin/env bash
# Every benchmark program of bench/, as built in the build folder given as $1
# (test.sh gives the Release one), run for one short repetition so that none
# of them rots: each must end well and report no error (nothing is timed
# here). The start-up benchmark runs in a real X window (Xvfb): without
# xvfb-run the script cannot run (see lib/need.sh), rather than measure a
# headless start.
set -euo pipefail
source "$(dirname "$0")/lib/preamble.sh"
need tool xvfb-run
need program "$build"/bench/bench_*

export SK_BENCH_QUICK=1 SDL_AUDIODRIVER=dummy
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$here/tests/lsan.supp:print_suppressions=0}
make_work
source "$here/tests/extra/lib/x-run.sh"
failed=0
for program in "$build"/bench/bench_*; do
  [ -x "$program" ] || continue
  name=$(basename "$program")
  if [ "$name" = bench_StartUpBench ]; then
    x_run "$program" --benchmark_min_time=0.01 > "$work/$name.txt" 2>&1 || status=$?
  else
    SDL_VIDEODRIVER=dummy "$program" --benchmark_min_time=0.01 > "$work/$name.txt" 2>&1 || status=$?
  fi
  if [ "${status:-0}" -ne 0 ] || grep -q "ERROR OCCURRED" "$work/$name.txt"; then
    echo "$name failed (status ${status:-0}):"
    tail -20 "$work/$name.txt"
    failed=1
  else
    echo "$name ran"
  fi
  unset status
done
exit $failed
