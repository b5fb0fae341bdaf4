#!/usr/bin/env bash
# Drops the scrambled side copies (the file's path plus "e") that the game
# made on an earlier run of a picture, sound, music, font or configuration
# file of content/ which has changed since: the game reads a copy before its
# file, so an edited file would otherwise never show. Copies lie beside the
# file or in the game's data folder. Copies of the game options, the players
# file and players' progress hold live data and are never touched.
#
#   tools/drop-stale-copies.sh CONTENT_FOLDER DATA_FOLDER
set -euo pipefail
content=${1:?content folder}
data=${2:?data folder}
[ -d "$content" ] || exit 0

find "$content" -type f \( -iname '*.png' -o -iname '*.jpg' -o -iname '*.jpeg' -o -iname '*.gif' -o -iname '*.bmp' \
  -o -iname '*.ogg' -o -iname '*.wav' -o -iname '*.ttf' -o -iname '*.otf' -o -path "$content/cfg/*.cfg" \) -print0 |
  while IFS= read -r -d '' plain; do
    relative=${plain#"$content"/}
    case "$(basename "$relative")" in
      game.cfg | players.cfg | *.plr | *.plre | *.plrb) continue ;;
    esac
    for copy in "${plain}e" "$data/${relative}e"; do
      if [ -f "$copy" ] && [ "$plain" -nt "$copy" ]; then rm -f "$copy"; fi
    done
  done
