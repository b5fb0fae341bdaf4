#!/usr/bin/env bash
# Fresh-machine set-up and the whole test suite: installs what is missing,
# makes the content, builds with AddressSanitizer and UBSan and for Release,
# runs every unit test in both builds, the headless play scenarios in the
# Release build and once in the sanitized one, every script of tests/extra,
# and prints the wall time and processor time of each stage at its end.
# Every build it makes treats a compiler warning as an error (SK_WERROR).
#
# Each stage keeps a machine of two cores busy to its end:
# - the content's recipes beside the two builds, one build after the other;
# - then the window scripts (in three lanes, each with X servers of its
#   own), whose games wait on real time and leave a core mostly idle, beside
#   the work that fills it, in two lanes of about equal length: the ASan unit
#   tests, then the scripts that build other trees (thread checker, fuzzer);
#   the Release unit tests, then the plays (a round in the sanitized build,
#   then the Release build's rounds under load). The unit tests and the
#   other trees run at a lower priority, so that the timed runs get the
#   processor when they need it.
# The window scripts, the plays and the benchmarks run the Release build, the
# program players run (play.sh's build folder, with the tests beside the
# game): the sanitized build would take two to three times the processor
# time for the same pictures and verdicts. The sanitized build plays the
# headless scenarios once: what only a played game reaches meets the
# sanitizers there.
#
# A script of tests/extra that cannot run (a tool, the content or a test
# program missing) fails the run; SK_ALLOW_SKIPS=1 skips such scripts
# instead, and the summary names them (see tests/extra/lib/need.sh).
set -euo pipefail
cd "$(dirname "$0")"
source tests/extra/lib/stages.sh
trap stages_print EXIT

# Every Xvfb run goes through x_run (tests/extra/lib/x-run.sh), which keeps
# its server through clients coming and going and takes the server's number
# from the script's lane.
if grep -n -- 'xvfb-run -' tests/extra/*.sh tests/extra/lib/*.sh tools/*.sh | grep -v -e '^tests/extra/lib/x-run.sh:' \
  -e '^[^:]*:[0-9]*: *#'; then
  echo "these Xvfb runs go around x_run (see tests/extra/lib/x-run.sh)"
  exit 1
fi
stage "install what is missing" ./tools/install-deps.sh
# A folder includes only itself and the layers below it (layers.txt).
stage "layers" python3 tools/check-layers.py
# No two sources of a program keep the same file-local name: a batch may hold both.
stage "file-local names" python3 tools/check-file-names.py

jobs=$(nproc)
build=build/test
# Line tables are enough for the sanitizers' reports and cost a third less to
# compile than full debug information. The library, the game and the
# scripted player are optimized a little (see SK_CODE_OPTIMIZE in
# CMakeLists.txt): the tests take half the processor time.
build_asan() {
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSK_SANITIZE=address,undefined \
    -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_C_FLAGS_DEBUG=-g1 -DSK_CODE_OPTIMIZE=-O1 -DSK_WERROR=ON
  cmake --build "$build" -j "$jobs"
}
# The program players run, proven: the Release build that play.sh starts
# (its folder, with the tests and the benchmarks beside the game).
release=build/release
build_release() {
  cmake -S . -B "$release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSK_BUILD_TESTS=ON -DSK_BUILD_BENCH=ON -DSK_WERROR=ON
  cmake --build "$release" -j "$jobs"
}
make_content() { nice -n 5 ./tools/make-content.sh; }
# Nothing a build makes reads the content: the recipes, which wait for each
# other now and then, run beside the compilers. The two builds come one after
# the other, each with every core: two at once would each start as many
# compilers as there are cores, twice what the cores can run, each compiler
# a gigabyte that crowds the others out of the caches.
stage "content and builds" lanes "$build" make_content -- build_asan build_release

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Leaks inside the system's own X, audio and font libraries are not ours.
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0

# The unit tests step their own clocks: they take what the timed runs leave.
# One more at a time than there are cores: the suite that waits on the game's
# real time (started first, see SK_FIRST_SUITES in tests/CMakeLists.txt)
# holds its place for minutes and leaves its core to the others.
unit-tests() { nice -n 10 ctest --test-dir "$1" --output-on-failure -j "$((jobs + 1))" -LE play; }
asan-unit-tests() { unit-tests "$build"; }
release-unit-tests() { unit-tests "$release"; }
# The headless plays, three at a time a core, in rounds for a while: a
# verdict that hangs on the machine's speed fails here.
plays-three-a-core() { nice -n 10 tests/extra/plays-under-load.sh "$release"; }
# One round of the headless plays in the sanitized build: a use after free,
# an overflow or a leak that only a played game reaches fails here, the
# report in the play's output. PLAY_EVERY_SCENARIO=1 would add the plays a
# window script shoots, at twice the processor time, past what two cores
# hold within CI's time.
sanitized-plays() {
  nice -n 10 ctest --test-dir "$build" -L play -j "$((jobs + 1))" --no-tests=error --output-on-failure
}
# Both build a tree of their own beside the ASan one, at the lowest priority.
other-builds() { tests/extra/tsan.sh "$build" && tests/extra/fuzz.sh "$build"; }

# The window scripts, in three lanes that share them as one queue, the
# longest first so that none starts last and runs on alone.
longest=(tanglor-runs-screenshots tour-screenshots player-dialogs tanglor-styles-screenshots benchmarks
  finale-memory-screenshots installed-game)
extras=()
for name in "${longest[@]}"; do extras+=("tests/extra/$name.sh"); done
for script in tests/extra/*.sh; do
  [ -x "$script" ] || continue
  case " tsan fuzz plays-under-load ${longest[*]} " in *" $(basename "$script" .sh) "*) continue ;; esac
  extras+=("$script")
done

stage "tests and extra scripts" lanes "$release" \
  "${extras[@]}" -- "${extras[@]}" -- "${extras[@]}" -- \
  asan-unit-tests other-builds -- release-unit-tests sanitized-plays plays-three-a-core
