#!/usr/bin/env bash
# Makes a working folder for the game from content/, as the tests run it: the
# game options (game.cfg) and the folders the game reads (cfg, images, fonts,
# sounds, music), and the further parts of content/ named (branding for the
# studio splash, players.cfg for the shipped players). Copied, not linked:
# tests change its files, and with local files forced (a file forceLocal)
# the game writes beside what it reads. The scrambled side copies (a file's
# name plus "e") that an older build's run in content/ left are not taken
# along: the game reads a copy before its file, and a folder whose file a
# test changes must show the change.
#
#   tools/make-game-folder.sh [--from CONTENT] FOLDER [PART...]
#
# CONTENT is the content folder to copy (content/ unless given).
# The scripted plays, the unit tests that start the game, the window scripts
# of tests/extra, the benchmarks that run the game and
# tools/measure-opening.sh make their folders with it, each then adding its
# own options. Fails, saying why, when content/ is not made.
set -euo pipefail
content=$(cd "$(dirname "$0")/.." && pwd)/content
if [ "${1:-}" = --from ]; then content=$2; shift 2; fi
folder=${1:?folder to make}
shift
[ -f "$content/.made" ] || { echo "$content is not made (./tools/make-content.sh makes it)" >&2; exit 1; }
parts=(game.cfg cfg images fonts sounds music "$@")
mkdir -p "$folder"
(cd "$content" && cp -r "${parts[@]}" "$folder/")
cd "$folder"
# One rm for them all: a process per copy took a quarter of the processor
# time of a test that starts the game once.
find "${parts[@]}" -type f -name '*e' -exec sh -c 'for copy; do [ ! -f "${copy%e}" ] || printf "%s\0" "$copy"; done' sh {} + |
  xargs -0r rm -f
