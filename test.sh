#!/usr/bin/env bash
# Fresh-machine set-up and the whole test suite: installs what is missing,
# makes the content, builds with AddressSanitizer and UBSan, runs every test
# headless through CTest and every script of tests/extra, runs the unit tests
# again in the Release build players run (play.sh's build folder), and prints
# the wall time and processor time of each stage at its end. Every build it
# makes treats a compiler warning as an error (SK_WERROR).
#
# After the build, everything runs side by side so that a machine of two
# cores stays busy: the window scripts (in two lanes, each with X servers of
# its own), whose games wait on real time, first; the unit tests, which step
# their own clocks, at a lower priority; the scripts that build other trees
# (thread checker, fuzzer) at the lowest, so that they take only what the
# others leave. The Release build is made beside the ASan one, before them,
# so that its unit tests start with the rest: the suites that wait on the
# game's real time then wait beside work, not after it. Then the headless
# play scenarios, three at a time a core, in rounds for a while
# (tests/extra/plays-under-load.sh).
#
# A script of tests/extra that cannot run (a tool, the content or a test
# program missing) fails the run; SK_ALLOW_SKIPS=1 skips such scripts
# instead, and the summary names them (see tests/extra/lib/need.sh).
set -euo pipefail
cd "$(dirname "$0")"
source tests/extra/lib/stages.sh
trap stages_print EXIT

# Every Xvfb run keeps its server through clients coming and going
# (-noreset, see tests/extra/lib/x-run.sh) and takes its server number from
# its lane (SK_XVFB_FROM, see tests/extra/lib/stages.sh).
if grep -n -- 'xvfb-run -' tests/extra/*.sh tests/extra/lib/*.sh | grep -v -e '-noreset' -e '^[^:]*:[0-9]*: *#'; then
  echo "these Xvfb runs lack -noreset (see tests/extra/lib/x-run.sh)"
  exit 1
fi
if grep -n -- 'xvfb-run -' tests/extra/*.sh tests/extra/lib/*.sh | grep -v -e 'SK_XVFB_FROM' -e '^[^:]*:[0-9]*: *#'; then
  echo "these Xvfb runs take no server number from their lane (see tests/extra/lib/stages.sh)"
  exit 1
fi
stage "install what is missing" ./tools/install-deps.sh
stage "make the content" ./tools/make-content.sh

jobs=$(nproc)
build=build/test
# Line tables are enough for the sanitizers' reports and cost a third less to
# compile than full debug information. The library, the game and the
# scripted player are optimized a little (see SK_CODE_OPTIMIZE in
# CMakeLists.txt): the tests take half the processor time.
build_asan() {
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSK_SANITIZE=address,undefined -DSK_BUILD_BENCH=ON \
    -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_C_FLAGS_DEBUG=-g1 -DSK_CODE_OPTIMIZE=-O1 -DSK_WERROR=ON
  cmake --build "$build" -j "$jobs"
}
stage "build (ASan, UBSan)" build_asan
# The program players run, proven: the Release build that play.sh starts
# (its folder, with the tests beside the game; the plays stay on the ASan
# build).
release=build/release
build_release() {
  cmake -S . -B "$release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSK_BUILD_TESTS=ON -DSK_WERROR=ON
  cmake --build "$release" -j "$jobs"
}
stage "build (Release)" build_release

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Leaks inside the system's own X, audio and font libraries are not ours.
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0

# The unit tests step their own clocks: they take what the timed runs leave.
unit-tests() { nice -n 10 ctest --test-dir "$1" --output-on-failure -j "$jobs" -LE play; }
# The Release build's unit tests.
release-unit-tests() { unit-tests "$release"; }
# Both build a tree of their own, at the lowest priority.
other-builds() { tests/extra/tsan.sh "$1" && tests/extra/fuzz.sh "$1"; }

# The other scripts, in two lanes that share them as one queue.
extras=()
for script in tests/extra/*.sh; do
  [ -x "$script" ] || continue
  case $(basename "$script") in tsan.sh | fuzz.sh | plays-under-load.sh) continue ;; esac
  extras+=("$script")
done

stage "tests and extra scripts" lanes "$build" \
  unit-tests -- release-unit-tests -- other-builds -- "${extras[@]}" -- "${extras[@]}"
# The headless plays on their own, three at a time a core, in rounds for a
# while: a verdict that hangs on the machine's speed fails here.
stage "plays, three a core" lanes "$build" tests/extra/plays-under-load.sh
