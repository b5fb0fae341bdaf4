#!/usr/bin/env bash
# Fresh-machine set-up and the whole test suite: installs what is missing,
# makes the content, builds with AddressSanitizer and UBSan and for Release,
# runs every unit test in both builds, the headless play scenarios in the
# Release build and once in the sanitized one, every script of tests/extra,
# and prints the wall time and processor time of each stage at its end.
# Every build it makes treats a compiler warning as an error (SK_WERROR).
#
# ./test.sh NAME... runs only the steps named, after what they need (the
# install check, the content, the build they run); ./test.sh --list names
# the steps. SK_JOBS sets how many jobs the builds and tests run at a time
# (the processor count unless set).
#
# Each stage keeps the machine busy to its end (on two cores or fewer the
# last stage is laid out otherwise: see there):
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
# time for the same pictures and verdicts. The sanitized build plays every
# headless scenario once, the ones a window script shoots too: what only a
# played game reaches meets the sanitizers there.
#
# Every step is given the folder it runs as its argument and reads no other:
# a step that read a shared name could be handed whatever a caller's local of
# that name holds. The output and the summary name each step's folder.
#
# A script of tests/extra that cannot run (a tool, the content or a test
# program missing) fails the run; SK_ALLOW_SKIPS=1 skips such scripts
# instead, and the summary names them (see tests/extra/lib/need.sh).
set -euo pipefail
cd "$(dirname "$0")"
source tests/extra/lib/stages.sh

export SK_JOBS=${SK_JOBS:-$(nproc)}
readonly asan_build=build/test release_build=build/release

# The steps of the run, each given its folder (if any) as $1.
layers() { python3 tools/check-layers.py; }
config-reads() { python3 tools/check-config-reads.py; }
file-local-names() { tools/check-file-local-names.sh; }
content() { nice -n 5 ./tools/make-content.sh; }
# Line tables are enough for the sanitizers' reports and cost a third less to
# compile than full debug information. The library, the game and the
# scripted player are optimized a little (see SK_CODE_OPTIMIZE in
# CMakeLists.txt): the tests take half the processor time.
asan-build() {
  cmake -S . -B "$1" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSK_SANITIZE=address,undefined \
    -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_C_FLAGS_DEBUG=-g1 -DSK_CODE_OPTIMIZE=-O1 -DSK_WERROR=ON
  cmake --build "$1" -j "$SK_JOBS"
}
# The program players run, proven: the Release build that play.sh starts
# (its folder, with the tests and the benchmarks beside the game), with
# Debian's build flags: the Debian package is packed from it
# (tests/extra/installed-game.sh).
release-build() {
  source tools/debian-flags.sh
  cmake -S . -B "$1" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSK_BUILD_TESTS=ON -DSK_BUILD_BENCH=ON -DSK_WERROR=ON \
    "${debian_flags[@]}"
  cmake --build "$1" -j "$SK_JOBS"
}
# The unit tests step their own clocks: they take what the timed runs leave.
# One more at a time than there are cores: the suite that waits on the game's
# real time (started first, see SK_FIRST_SUITES in tests/CMakeLists.txt)
# holds its place for minutes and leaves its core to the others.
unit-tests() {
  local status=0 results
  results=$(mktemp)
  nice -n 10 ctest --test-dir "$1" --output-on-failure -j "$((SK_JOBS + 1))" -LE play --no-tests=error \
    --output-junit "$results" --test-output-size-passed 16000000 || status=$?
  # A suite passes with a test that skipped itself (what this machine lacks:
  # a mount, a pad of the kernel's own): each is named, not passed unseen.
  grep -o '\[  SKIPPED \] [A-Za-z][A-Za-z0-9_/.]*' "$results" | sort -u | sed 's/^/skipped here: /' || true
  rm -f "$results"
  return $status
}
asan-unit-tests() { unit-tests "$1"; }
release-unit-tests() { unit-tests "$1"; }
# One round of every headless play in the sanitized build, the ones a window
# script shoots too: a use after free, an overflow or a leak that only a
# played game reaches fails here, the report in the play's output.
sanitized-plays() {
  PLAY_EVERY_SCENARIO=1 nice -n 10 ctest --test-dir "$1" -L play -j "$((SK_JOBS + 1))" --no-tests=error \
    --output-on-failure
}
# The headless plays, three at a time a core, in rounds for a while: a
# verdict that hangs on the machine's speed fails here.
plays-under-load() { nice -n 10 tests/extra/plays-under-load.sh "$1"; }
# Both build a tree of their own, at the lowest priority.
tsan() { tests/extra/tsan.sh "$1"; }
fuzz() { tests/extra/fuzz.sh "$1"; }

# The window scripts, in three lanes that share them as one queue, the
# longest first so that none starts last and runs on alone.
longest=(tanglor-runs-screenshots tour-screenshots player-dialogs tanglor-styles-screenshots benchmarks
  finale-memory-screenshots installed-game)
extras=("${longest[@]}")
for script in tests/extra/*.sh; do
  [ -x "$script" ] || continue
  name=$(basename "$script" .sh)
  case " tsan fuzz plays-under-load ${longest[*]} " in *" $name "*) continue ;; esac
  extras+=("$name")
done
steps=(layers config-reads file-local-names asan-unit-tests sanitized-plays release-unit-tests plays-under-load tsan fuzz
  "${extras[@]}")

# item STEP: the step as a lane's item, "COMMAND FOLDER" (see lanes).
item() {
  case $1 in
    layers | config-reads | file-local-names | content) echo "$1" ;;
    # They make trees of their own, or run test.sh, and read no build.
    set-up-scripts | steps-run-their-builds) echo "tests/extra/$1.sh" ;;
    asan-build | asan-unit-tests | sanitized-plays) echo "$1 $asan_build" ;;
    release-build | release-unit-tests | plays-under-load) echo "$1 $release_build" ;;
    tsan) echo "$1 build/tsan" ;;
    fuzz) echo "$1 build/fuzz" ;;
    *) echo "tests/extra/$1.sh $release_build" ;;
  esac
}

if [ "${1:-}" = --list ]; then
  printf '%s\n' "${steps[@]}"
  exit 0
fi
declare -A named=()
for name in "$@"; do
  case " ${steps[*]} " in
    *" $name "*) named[$name]=1 ;;
    *)
      echo "test.sh: no step is called '$name'; the steps are:" >&2
      printf '  %s\n' "${steps[@]}" >&2
      exit 2
      ;;
  esac
done
# chosen STEP: whether the run runs the step (all of them when none is named).
chosen() { [ ${#named[@]} -eq 0 ] || [ -n "${named[$1]:-}" ]; }
# only STEP...: the items of the steps the run runs, in the order given.
only() {
  local name
  for name in "$@"; do if chosen "$name"; then item "$name"; fi; done
}
# needs_any STEP...: whether the run runs any of the steps.
needs_any() {
  local name
  for name in "$@"; do if chosen "$name"; then return 0; fi; done
  return 1
}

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
if chosen layers; then stage "layers" layers; fi
# A key of a file is read through ConfigRange alone (CONVENTIONS.md).
if chosen config-reads; then stage "config-reads" config-reads; fi
# No two sources of a program keep the same file-local name: a batch may hold both.
if chosen file-local-names; then stage "file-local-names" file-local-names; fi

# Nothing a build makes reads the content: the recipes, which wait for each
# other now and then, run beside the compilers. The two builds come one after
# the other, each with every core: two at once would each start as many
# compilers as there are cores, twice what the cores can run, each compiler
# a gigabyte that crowds the others out of the caches.
need_asan=(asan-unit-tests sanitized-plays)
need_release=(release-unit-tests plays-under-load "${extras[@]}")
mapfile -t made < <(
  if needs_any "${need_asan[@]}" "${need_release[@]}" fuzz; then item content; fi
  echo --
  if needs_any "${need_asan[@]}"; then item asan-build; fi
  if needs_any "${need_release[@]}"; then item release-build; fi
)
[ "${made[*]}" = -- ] || stage "content and builds" lanes "${made[@]}"

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# Left set from remaking goldens, these would make every comparison with a
# golden pass by remaking it; PLAY_WINDOW would take the headless rounds to
# windows.
unset GOLDEN_UPDATE GOLDEN_ONLY PLAY_WINDOW
# The games make and free pictures of megabytes every frame: the sanitizer
# clears a large block's shadow with a memset rather than by mapping it anew,
# and keeps the memory it frees rather than returning it every few seconds.
# Each mapping and return flushes every core's page tables: a quarter of a
# sanitized game suite's processor time. Neither changes what is checked.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:clear_shadow_mmap_threshold=1073741824:allocator_release_to_os_interval_ms=-1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Leaks inside the system's own X, audio and font libraries are not ours.
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0

# On two cores or fewer the unit tests go in one lane, beside two lanes of
# window scripts that then take the sanitized plays and the other trees:
# two lanes of unit tests there ran three or four heavy jobs at once a core,
# and a game's frames then take the processor its loader waits for (each
# step's processor time more than doubled), while the plays, which wait on
# the game's clock, leave half of it idle.
mapfile -t queue < <(only "${extras[@]}")
mapfile -t run < <(
  if [ "$SK_JOBS" -le 2 ]; then
    mapfile -t later < <(only sanitized-plays tsan fuzz)
    for lane in 1 2; do printf '%s\n' "${queue[@]}" "${later[@]}" --; done
    only asan-unit-tests release-unit-tests plays-under-load
  else
    for lane in 1 2 3; do printf '%s\n' "${queue[@]}" --; done
    only asan-unit-tests tsan fuzz
    echo --
    only release-unit-tests sanitized-plays plays-under-load
  fi
)
if needs_any "${steps[@]:3}"; then stage "tests and extra scripts" lanes "${run[@]}"; fi
