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
# The game reads its configuration from scrambled copies it made in the data
# folder on an earlier run, and still reads a copy an older build's run left
# beside a file under content/ (it makes none there now); a copy older than
# its file is dropped, so that an edited file shows. (Players and options are
# the player's own and stay.)
./tools/drop-stale-copies.sh content "${XDG_DATA_HOME:-$HOME/.local/share}/Brindlewick/Tanglor3"
cd content
exec "$game" "$@"
