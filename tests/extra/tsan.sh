#!/usr/bin/env bash
# The tests whose work runs on threads of its own, again under
# ThreadSanitizer, in the build folder given as $1 (build/tsan unless given):
# - the debug log, written from any thread;
# - the thread helpers and the background loader;
# - the loader filling the registries while the main thread looks things up,
#   and the mixer's thread clearing channel flags while the main thread reads
#   them;
# - the update client, each request on a thread of its own beside the test's
#   server thread, joined by the framework's start-up and shut-down.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath -m "${1:-$here/build/tsan}")
cd "$here"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSK_SANITIZE=thread \
  -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_C_FLAGS_DEBUG=-g1 -DSK_CODE_OPTIMIZE=-O1 -DSK_WERROR=ON >/dev/null
nice -n 19 cmake --build "$build" -j "${SK_JOBS:-$(nproc)}" --target test_threads

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 ${TSAN_OPTIONS:-}"
# Each group in a process of its own, so no group's leftovers reach another.
# A pattern that matches no test (a suite renamed) would pass unseen: each
# must name one.
for filter in 'DebugThreads.*' 'Thread.*:Loader*.*' 'ResourceRegistry.*:Registries*.*:ConfigEntries.*' \
  'WebUpdater*:FrameworkStartUp.*' 'ChannelPool.*:SoundPlay.*:MusicPlay.*'; do
  IFS=: read -r -a patterns <<< "$filter"
  for pattern in "${patterns[@]}"; do
    "$build/tests/test_threads" --gtest_list_tests --gtest_filter="$pattern" | grep -q '^  ' ||
      { echo "no test of test_threads matches $pattern"; exit 1; }
  done
  "$build/tests/test_threads" --gtest_filter="$filter"
done
