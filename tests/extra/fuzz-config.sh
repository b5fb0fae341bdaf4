#!/usr/bin/env bash
# The configuration reader and the line descrambler under libFuzzer for a
# bounded time (SK_FUZZ_SECONDS, 45 by default), built with clang in a build
# folder of its own. Called by test.sh with the ASan build folder as $1 (not
# needed here). New inputs collect in build/fuzz/config-corpus for later runs.
set -euo pipefail
cd "$(dirname "$0")/../.."

build=build/fuzz
seconds=${SK_FUZZ_SECONDS:-45}
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSK_SANITIZE=address,undefined,fuzzer-no-link >/dev/null
cmake --build "$build" -j "$(nproc)" --target config_fuzz

corpus=$PWD/$build/config-corpus
mkdir -p "$corpus"
# Files, copies and logs of the runs go to memory when it can hold them.
work=/dev/shm
[ -d "$work" ] && [ -w "$work" ] || work=${TMPDIR:-/tmp}
export SK_FUZZ_DIR=$work
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
# The target works in a folder of its own, so every path it gets is absolute.
status=0
"$build/tests/core/fuzz/config_fuzz" -max_total_time="$seconds" -max_len=2048 -timeout=20 \
  -artifact_prefix="$PWD/$build/" -print_final_stats=1 "$corpus" "$PWD/tests/fixtures/config" || status=$?
rm -rf "$work"/config-fuzz-??????
exit $status
