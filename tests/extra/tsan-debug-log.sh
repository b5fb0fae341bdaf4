#!/usr/bin/env bash
# The debug log is written from any thread: run its threaded tests under
# ThreadSanitizer. $1 is the ASan build folder; the TSan build sits beside it.
set -euo pipefail
cd "$(dirname "$0")/../.."
build="$(dirname "$1")/tsan"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSK_SANITIZE=thread >/dev/null
cmake --build "$build" -j 2 --target test_core
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy TSAN_OPTIONS=halt_on_error=1 \
  "$build/tests/test_core" --gtest_filter='DebugThreads.*'
