#!/usr/bin/env bash
# Drops the scrambled side copies (the file's path plus "e") that the game
# made on an earlier run of a picture, sound, music, font or configuration
# file of content/ which has changed since: the game reads a copy before its
# file, so an edited file would otherwise never show. Copies lie beside the
# file (left by an older build's run) or in the game's data folder. Copies of
# the game options, the players file and players' progress hold live data
# and are never touched.
#
#   tools/drop-stale-copies.sh CONTENT_FOLDER DATA_FOLDER
#
# play.sh runs it at every start, so it is one pass over one listing of the
# content folder in one process, not a process per file.
set -euo pipefail
content=${1:?content folder}
data=${2:?data folder}
[ -d "$content" ] || exit 0
# The Debian python the content recipes run with: it starts quickest.
exec /usr/bin/python3 - "$content" "$data" <<'PY'
import os
import stat
import sys

content, data = sys.argv[1], sys.argv[2]
READ_BY_GAME = (".png", ".jpg", ".jpeg", ".gif", ".bmp", ".ogg", ".wav", ".ttf", ".otf")
LIVE_NAMES = ("game.cfg", "players.cfg")
LIVE_ENDINGS = (".plr", ".plre", ".plrb")


def copied(relative, name):
    """A file the game reads through a side copy, and whose copy holds no live data."""
    if name in LIVE_NAMES or name.endswith(LIVE_ENDINGS):
        return False
    if name.lower().endswith(READ_BY_GAME):
        return True
    return relative.startswith("cfg" + os.sep) and name.endswith(".cfg")


def drop_if_older(copy, newer_than):
    try:
        found = os.stat(copy)
    except OSError:
        return
    if stat.S_ISREG(found.st_mode) and found.st_mtime_ns < newer_than:
        os.remove(copy)


def walk(folder, relative):
    with os.scandir(folder) as listing:
        entries = list(listing)
    names = {entry.name for entry in entries}
    for entry in entries:
        inside = os.path.join(relative, entry.name) if relative else entry.name
        if entry.is_dir(follow_symlinks=False):
            walk(entry.path, inside)
        elif entry.is_file(follow_symlinks=False) and copied(inside, entry.name):
            made = entry.stat(follow_symlinks=False).st_mtime_ns
            if entry.name + "e" in names:
                drop_if_older(entry.path + "e", made)
            drop_if_older(os.path.join(data, inside + "e"), made)


walk(content, "")
PY
