#!/usr/bin/python3
"""Checks that every folder of the code includes only itself and lower layers.

Usage: check-layers.py [--report | --graph] [REPOSITORY]

The order of the layers is the file layers.txt at the repository's root. Every
quoted include of every source and header under stagekit2/ and tanglor3/ that
names a folder of a layer not below its own is an upward include.
  (no option)  names each upward include; fails when there is one, or when a
               folder of the code is in no layer
  --report     names them and counts them per pair of folders; never fails
  --graph      counts the include lines per pair of folders, all of them
"""
import collections
import os
import re
import sys

CODE_ROOTS = ("stagekit2", "tanglor3")
INCLUDE = re.compile(r'\s*#\s*include\s+"([^"]+)"')


def read_layers(repo):
    """Maps each folder to the rank of its layer (0 is the lowest)."""
    ranks = {}
    with open(os.path.join(repo, "layers.txt"), encoding="utf-8") as listing:
        rank = 0
        for line in listing:
            folders = line.split("#", 1)[0].split()
            if not folders:
                continue
            for folder in folders:
                ranks[folder] = rank
            rank += 1
    return ranks


def code_files(repo):
    for top in CODE_ROOTS:
        for folder, _, names in os.walk(os.path.join(repo, top)):
            for name in sorted(names):
                if name.endswith((".h", ".cpp")):
                    yield os.path.join(folder, name)


def includes(repo):
    """Yields (file, line number, own folder, included folder) for the code's includes of code folders."""
    for path in code_files(repo):
        own = os.path.relpath(os.path.dirname(path), repo)
        with open(path, encoding="utf-8", errors="replace") as source:
            for number, line in enumerate(source, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = os.path.dirname(match.group(1))
                if target.split("/", 1)[0] in CODE_ROOTS:
                    yield os.path.relpath(path, repo), number, own, target


def main(argv):
    mode = argv[1] if len(argv) > 1 and argv[1].startswith("--") else ""
    if mode not in ("", "--report", "--graph"):
        sys.exit(__doc__)
    rest = argv[2:] if mode else argv[1:]
    repo = rest[0] if rest else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    ranks = read_layers(repo)

    pairs = collections.Counter()
    upward = collections.Counter()
    unplaced = set()
    for path, number, own, target in includes(repo):
        if own == target:
            continue
        pairs[(own, target)] += 1
        for folder in (own, target):
            if folder not in ranks:
                unplaced.add(folder)
        if own in ranks and target in ranks and ranks[target] >= ranks[own]:
            upward[(own, target)] += 1
            if mode != "--graph":
                print(f"{path}:{number}: {own} includes {target}, a layer not below its own")

    if mode == "--graph":
        for (own, target), count in sorted(pairs.items()):
            print(f"{own} -> {target}: {count}")
        return 0
    for folder in sorted(unplaced):
        print(f"{folder}: a folder of the code in no layer of layers.txt")
    if mode == "--report":
        print(f"Upward includes: {sum(upward.values())}")
        for (own, target), count in sorted(upward.items()):
            print(f"  {own} -> {target}: {count}")
        return 0
    return 1 if upward or unplaced else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
