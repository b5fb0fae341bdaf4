#!/usr/bin/env bash
# Builds the named targets of the Release build, the one play.sh starts:
# build/release unless BUILD is given. It has Debian's build flags, hardening
# included (tools/debian-flags.sh): tools/make-package.sh packs the Debian
# package from it as well as from a folder of its own.
# Configured once: the build runs cmake again by itself when a CMakeLists.txt
# changes, so a start with nothing to build costs a glance of ninja's. The
# folder is test.sh's Release build too, which adds the tests and treats
# warnings as errors: one build serves both, and only the targets named
# are built here. A folder configured here keeps warnings as warnings, so
# that a newer compiler's new warning never stops a player's build.
# Usage: tools/release-build.sh [--in BUILD] TARGET...
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/release
if [ "${1:-}" = --in ]; then build=$2; shift 2; fi
source tools/debian-flags.sh
if ! [ -f "$build/build.ninja" ] || ! grep -q -x 'CMAKE_BUILD_TYPE:STRING=Release' "$build/CMakeCache.txt" ||
  ! has_debian_flags "$build"; then
  generator=()
  [ -f "$build/CMakeCache.txt" ] || generator=(-G Ninja -DSK_BUILD_TESTS=OFF)
  cmake -S . -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release "${debian_flags[@]}"
fi
cmake --build "$build" -j "$(nproc)" --target "$@"
