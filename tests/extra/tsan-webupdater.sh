#!/usr/bin/env bash
# The update client's tests again under ThreadSanitizer: each request runs on
# a thread of its own beside the test's server thread. The framework's
# start-up and shut-down join them: the loader thread, and an update request
# still running when the framework goes. Shares the folder of
# the other ThreadSanitizer runs. Called by test.sh with the ASan build
# folder as $1 (not needed here).
set -euo pipefail
cd "$(dirname "$0")/../.."

build=build/tsan
jobs=$(nproc)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSK_SANITIZE=thread >/dev/null
cmake --build "$build" -j "$jobs" --target test_core

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 ${TSAN_OPTIONS:-}"
"$build/tests/test_core" --gtest_filter='WebUpdater*:FrameworkStartUp.*'
