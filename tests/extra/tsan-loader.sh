#!/usr/bin/env bash
# The thread and loader tests again, built with ThreadSanitizer in a build
# folder of their own. Called by test.sh with the ASan build folder as $1
# (not needed here).
set -euo pipefail
cd "$(dirname "$0")/../.."

build="$(dirname "${1:-build/test}")/tsan"
jobs=$(nproc)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSK_SANITIZE=thread >/dev/null
cmake --build "$build" -j "$jobs" --target test_core

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 ${TSAN_OPTIONS:-}"
"$build/tests/test_core" --gtest_filter='Thread.*:Loader*.*'
