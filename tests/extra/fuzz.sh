#!/usr/bin/env bash
# The fuzz targets under libFuzzer, each for a bounded time, built with clang
# in a build folder of its own: the configuration reader and line descrambler
# (SK_FUZZ_SECONDS, 45 by default) and the side copies of data files with the
# stored Ogg magic (SK_SIDECOPY_FUZZ_SECONDS, 15 by default). Each starts from
# seeds made of the real content files (several kilobytes each, so inputs are
# as large as the files a designer writes) besides the small fixtures. The
# build folder is $1 (build/fuzz unless given). New inputs collect in
# <build>/<target>-corpus for later runs.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath -m "${1:-$here/build/fuzz}")
cd "$here"

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSK_SANITIZE=address,undefined,fuzzer-no-link -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DSK_WERROR=ON >/dev/null
nice -n 19 cmake --build "$build" -j "${SK_JOBS:-$(nproc)}" --target config_fuzz sidecopy_fuzz

# Files, copies and logs of the runs go to memory when it can hold them.
work=/dev/shm
[ -d "$work" ] && [ -w "$work" ] || work=${TMPDIR:-/tmp}
export SK_FUZZ_DIR=$work
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
seeds=$build/seeds
rm -rf "$seeds"
mkdir -p "$seeds/config" "$seeds/sidecopy"

# A seed is the mode byte the target reads first, then the file.
seed() { # target name mode file...
  local target=$1 name=$2 mode=$3
  shift 3
  { printf "\\x$mode"; cat "$@"; } > "$seeds/$target/$name"
}
content=content
if [ -f "$content/cfg/splash.cfg" ]; then
  seed config screens 00 "$content/cfg/splash.cfg" "$content/cfg/images.cfg" "$content/cfg/loading.cfg"
  seed config sounds 08 "$content/cfg/audio.cfg" "$content/cfg/fonts.cfg" "$content/cfg/configs.cfg"
  seed config strings 02 "$content/cfg/strings.cfg" "$content/cfg/highlight.cfg" "$content/cfg/splash.cfg"
  seed config globals 04 "$content/cfg/globals.cfg" "$content/cfg/colors.cfg" "$content/cfg/images.cfg"
fi
[ -f "$content/sounds/menu/click.ogg" ] && seed sidecopy sound 00 "$content/sounds/menu/click.ogg"
[ -f "$content/images/cursors/hand.png" ] && seed sidecopy picture 01 "$content/images/cursors/hand.png"

status=0
run() { # target seconds max_len seed folders...
  local target=$1 seconds=$2 maxlen=$3
  shift 3
  local corpus=$build/$target-corpus
  mkdir -p "$corpus"
  echo "== $target for $seconds s"
  "$build/tests/core/fuzz/$target" -max_total_time="$seconds" -max_len="$maxlen" -len_control=0 -timeout=20 \
    -artifact_prefix="$build/$target-" -print_final_stats=1 "$corpus" "$@" || status=$?
}
run config_fuzz "${SK_FUZZ_SECONDS:-45}" 8192 "$seeds/config" "$PWD/tests/fixtures/config"
run sidecopy_fuzz "${SK_SIDECOPY_FUZZ_SECONDS:-15}" 16384 "$seeds/sidecopy"
rm -rf "$work"/config-fuzz-?????? "$work"/sidecopy-fuzz-??????
exit $status
