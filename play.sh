#!/usr/bin/env bash
# Fresh-machine set-up and play: installs what is missing, builds for release,
# makes the content and starts the game from content/, its working directory.
set -euo pipefail
cd "$(dirname "$0")"
./tools/install-deps.sh
./tools/make-content.sh

build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSK_BUILD_TESTS=OFF
cmake --build "$build" -j "$(nproc)"

game=$PWD/$build/Tanglor3
if [ ! -x "$game" ]; then
  echo "The library is built; the game program Tanglor3 does not exist yet, so there is nothing to start."
  exit 0
fi
# The game reads its configuration from scrambled copies it made in its data
# folder on an earlier run; a copy older than its file under content/cfg is
# dropped, so that edited configuration shows. (Players and options there are
# the player's own and stay.)
data="${XDG_DATA_HOME:-$HOME/.local/share}/Brindlewick/Tanglor3"
if [ -d "$data/cfg" ]; then
  for plain in content/cfg/*.cfg; do
    copy="$data/cfg/$(basename "$plain")e"
    if [ -f "$copy" ] && [ "$plain" -nt "$copy" ]; then rm -f "$copy"; fi
  done
fi
cd content
exec "$game" "$@"
