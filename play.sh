#!/usr/bin/env bash
# Fresh-machine set-up and play: installs what is missing, builds for release,
# makes the content and starts the game from content/, its working directory.
set -euo pipefail
cd "$(dirname "$0")"
./tools/install-deps.sh
./tools/make-content.sh

build=build/release
./tools/release-build.sh --in "$build" Tanglor3

game=$PWD/$build/Tanglor3
# The game reads pictures, sounds, music and configuration from scrambled
# copies it made on an earlier run; a copy older than its file under content/
# is dropped, so that an edited file shows. (Players and options are the
# player's own and stay.)
./tools/drop-stale-copies.sh content "${XDG_DATA_HOME:-$HOME/.local/share}/Brindlewick/Tanglor3"
cd content
exec "$game" "$@"
