#!/usr/bin/env bash
# Fresh-machine set-up and the whole test suite: installs what is missing,
# makes the content, builds with AddressSanitizer and UBSan, runs every test
# headless through CTest.
set -euo pipefail
cd "$(dirname "$0")"
# Every Xvfb run keeps its server through clients coming and going
# (-noreset, see tests/extra/lib/x-run.sh).
if grep -n -- 'xvfb-run -' tests/extra/*.sh tests/extra/lib/*.sh | grep -v -- '-noreset'; then
  echo "these Xvfb runs lack -noreset (see tests/extra/lib/x-run.sh)"
  exit 1
fi
./tools/install-deps.sh
./tools/make-content.sh

jobs=$(nproc)
build=build/test
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSK_SANITIZE=address,undefined -DSK_BUILD_BENCH=ON
cmake --build "$build" -j "$jobs"

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Leaks inside the system's own X, audio and font libraries are not ours.
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
ctest --test-dir "$build" --output-on-failure -j "$jobs"

for extra in tests/extra/*.sh; do
  [ -x "$extra" ] || continue
  echo "== $extra"
  "$extra" "$build"
done
