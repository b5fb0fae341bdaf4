#!/usr/bin/env bash
# The mixer's thread clears channel flags while the main thread reads them,
# and the loader thread fills the registries while the main thread looks
# things up: run those tests again under ThreadSanitizer, in the TSan build
# folder the other threaded checks share. $1 (the ASan build folder) is not
# needed.
set -euo pipefail
cd "$(dirname "$0")/../.."

build=build/tsan
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSK_SANITIZE=thread >/dev/null
cmake --build "$build" -j 2 --target test_core test_stage

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 ${TSAN_OPTIONS:-}"
"$build/tests/test_core" --gtest_filter='ResourceRegistry.*:Registries*.*'
"$build/tests/test_stage" --gtest_filter='ChannelPool.*:SoundPlay.*:MusicPlay.*'
