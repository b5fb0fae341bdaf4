#!/usr/bin/env bash
# Fresh-machine set-up and play: installs what is missing, builds for release,
# makes the content and starts the game from content/, its working directory.
set -euo pipefail
cd "$(dirname "$0")"
./tools/install-deps.sh
./tools/make-content.sh

build=build/release
# Configured once: the build runs cmake again by itself when a CMakeLists.txt
# changes, so a start with nothing to build costs a glance of ninja's. The
# folder is test.sh's Release build too, which adds the tests and treats
# warnings as errors: one build serves both, and only the game is built here.
# A folder configured here keeps warnings as warnings, so that a newer
# compiler's new warning never stops a player's build.
if ! [ -f "$build/build.ninja" ] || ! grep -q -x 'CMAKE_BUILD_TYPE:STRING=Release' "$build/CMakeCache.txt"; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSK_BUILD_TESTS=OFF
fi
cmake --build "$build" -j "$(nproc)" --target Tanglor3

game=$PWD/$build/Tanglor3
# The game reads pictures, sounds, music and configuration from scrambled
# copies it made on an earlier run; a copy older than its file under content/
# is dropped, so that an edited file shows. (Players and options are the
# player's own and stay.)
./tools/drop-stale-copies.sh content "${XDG_DATA_HOME:-$HOME/.local/share}/Brindlewick/Tanglor3"
cd content
exec "$game" "$@"
