#!/usr/bin/python3
"""Checks that every folder of the code includes only itself and lower layers.

Usage: check-layers.py [--report | --graph | --compiler] [REPOSITORY]

The order of the layers is the file layers.txt at the repository's root. Every
source and header under stagekit2/ and tanglor3/ is read as the preprocessor
reads it (continued lines joined, comments dropped, `#  include` and `%:include`
alike), and each header it names, with quotes or angle brackets or in
__has_include, is found as the compiler finds it: a quoted name first beside
the including file, then in the include folders (the repository's root, and
any other folder of the repository a build's compile_commands.json names). A
header found outside the repository is a system header and passes; one found
in a folder of a layer not below the includer's is an upward include; one in
the repository but in no folder of the code (tests/, bench/, build/) is refused
too. An include through a macro, and #include_next, are refused in the code:
where they lead depends on more than the line. Tests and benchmarks may
include any layer.
  (no option)  names each refused include (file:line, the include, the folder
               it reaches); fails when there is one, or when a folder of the
               code is in no layer
  --report     names them and counts them per pair of folders; never fails
  --graph      counts the include lines per pair of folders, all of them
  --compiler   also has the compiler read each source of the code (-E -H, with
               its flags in build/*/compile_commands.json; three at a time,
               about a minute of processor) and names each header it reads
               from a folder that may not include it; fails as the default
"""
import bisect
import collections
import concurrent.futures
import glob
import json
import os
import re
import shlex
import subprocess
import sys

CODE_ROOTS = ("stagekit2", "tanglor3")
CODE_FILES = (".h", ".hh", ".hpp", ".hxx", ".inc", ".ipp", ".tpp", ".cpp", ".cc", ".cxx", ".c")

# A backslash at a line's end (trailing blanks allowed, as GCC allows them)
# joins the next line to it before anything else is read.
SPLICE = re.compile(r"\\[ \t\f\v]*\r?\n")
# What a reader must step over whole: comments, literals, and the numbers and
# names that may hold a quote (1'000, u8"x", LR"(x)").
LEXEME = re.compile(
    r"""(?P<comment>//[^\n]*|/\*(?:.|\n)*?(?:\*/|\Z))
      | (?P<raw>(?:u8|u|U|L)?R"(?P<delim>[^()\\\s"]{0,16})\((?:.|\n)*?\)(?P=delim)")
      | (?:u8|u|U|L)?"(?:\\.|[^"\\\n])*"
      | (?:u8|u|U|L)?'(?:\\.|[^'\\\n])*'
      | \.?\d(?:[eEpP][+-]|'[0-9A-Za-z_]|[0-9A-Za-z_.])*
      | [A-Za-z_]\w*""",
    re.X,
)
BLANK = "[ \t\f\v]*"
DIRECTIVE = re.compile(
    rf"^{BLANK}(?:#|%:){BLANK}(include_next|include|import|embed)(?![\w$]){BLANK}([^\n]*)", re.M
)
HAS_INCLUDE = re.compile(rf"\b(__has_include(?:_next)?){BLANK}\({BLANK}([^\n]*)")
HEADER_NAME = re.compile(r'"([^"\n]*)"|<([^>\n]*)>')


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
                if name.endswith(CODE_FILES):
                    yield os.path.join(folder, name)


def include_folders(repo):
    """The folders a quoted name is looked for in after the includer's own, in
    order: the repository's root, then each other folder of the repository that
    a build gives the code's sources (-iquote, -I, -isystem, -idirafter)."""
    folders = [repo]
    for listing in sorted(glob.glob(os.path.join(repo, "build", "*", "compile_commands.json"))):
        try:
            with open(listing, encoding="utf-8") as text:
                entries = json.load(text)
        except (OSError, ValueError):
            continue
        for entry in entries:
            source = os.path.relpath(os.path.realpath(entry.get("file", "")), repo)
            if source.split(os.sep, 1)[0] not in CODE_ROOTS:
                continue
            words = entry["arguments"] if "arguments" in entry else shlex.split(entry.get("command", ""))
            for i, word in enumerate(words):
                for flag in ("-iquote", "-I", "-isystem", "-idirafter"):
                    if word == flag and i + 1 < len(words):
                        folder = words[i + 1]
                    elif word.startswith(flag) and len(word) > len(flag):
                        folder = word[len(flag) :]
                    else:
                        continue
                    folder = os.path.realpath(os.path.join(entry.get("directory", repo), folder))
                    if not os.path.relpath(folder, repo).startswith("..") and folder not in folders:
                        folders.append(folder)
    return folders


def preprocessed(path):
    """The file's text as the preprocessor's directives see it, and a function
    giving the file's own line number of an offset in that text."""
    with open(path, encoding="utf-8", errors="replace") as source:
        text = source.read()
    joins = []  # offsets in the joined text where a line was joined
    removed = 0

    def join(found):
        nonlocal removed
        joins.append(found.start() - removed)
        removed += len(found.group(0))
        return ""

    text = SPLICE.sub(join, text)

    def blank(found):
        # A comment is blank space; a raw string's body is no directive. Both
        # keep their length and line breaks, so that offsets keep their lines.
        if found.group("comment") or found.group("raw"):
            return re.sub(r"[^\n]", " ", found.group(0))
        return found.group(0)

    text = LEXEME.sub(blank, text)
    starts = [0] + [i + 1 for i, c in enumerate(text) if c == "\n"]

    def line_of(offset):
        return bisect.bisect_right(starts, offset) + bisect.bisect_right(joins, offset)

    return text, line_of


def includes(repo, folders):
    """Yields (file, line, the include as written, own folder, reached folder or
    None, why refused or None) for each include of the code."""
    for path in code_files(repo):
        own = os.path.relpath(os.path.dirname(path), repo)
        where = os.path.relpath(path, repo)
        text, line_of = preprocessed(path)
        found = [(m.start(), "#" + m.group(1), m.group(2)) for m in DIRECTIVE.finditer(text)]
        found += [(m.start(), m.group(1), m.group(2)) for m in HAS_INCLUDE.finditer(text)]
        for offset, kind, rest in sorted(found):
            name = HEADER_NAME.match(rest)
            written = f"{kind} {rest.strip()}" if kind.startswith("#") else f"{kind}({rest.strip()}"
            line = line_of(offset)
            if kind == "#include_next":
                yield where, line, written, own, None, "#include_next reaches past the include order; refused in the code"
                continue
            if not name:
                yield where, line, written, own, None, "an include through a macro (or no header name); refused in the code"
                continue
            quoted = name.group(1) is not None
            header = name.group(1) if quoted else name.group(2)
            search = ([os.path.dirname(path)] if quoted else []) + folders
            target = next(
                (os.path.realpath(os.path.join(folder, header)) for folder in search if os.path.isfile(os.path.join(folder, header))),
                None,
            )
            if target is None or os.path.relpath(target, repo).startswith(".."):
                continue  # a system header
            reached = os.path.relpath(os.path.dirname(target), repo)
            yield where, line, written, own, reached, None


def compile_flags(repo):
    """Each source of the code and how a build compiles it: (folder, arguments
    before the source). A batch's command stands for each source it includes."""
    flags = {}
    for listing in sorted(glob.glob(os.path.join(repo, "build", "*", "compile_commands.json"))):
        with open(listing, encoding="utf-8") as text:
            entries = json.load(text)
        for entry in entries:
            words = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
            if "-c" not in words or "-o" not in words:
                continue
            out = words.index("-o")
            words = words[:out] + words[out + 2 :]
            words = [word for word in words[: words.index("-c")] if not word.startswith("-fsanitize")]
            sources = [entry["file"]]
            if "/Unity/unity_" in entry["file"]:
                with open(entry["file"], encoding="utf-8") as batch:
                    sources = re.findall(r'#include "([^"]+)"', batch.read())
            for source in sources:
                source = os.path.realpath(os.path.join(entry["directory"], source))
                if os.path.relpath(source, repo).split(os.sep, 1)[0] in CODE_ROOTS:
                    flags.setdefault(source, (entry["directory"], words))
    return flags


def compiler_reads(repo, jobs=3):
    """Yields (source, including file, header) for each header of the repository
    the compiler reads while preprocessing a source of the code."""

    def read(source, folder, words):
        run = subprocess.run(words + ["-E", "-H", "-o", os.devnull, source], cwd=folder, capture_output=True, text=True)
        return source, folder, run

    flags = compile_flags(repo)
    if not flags:
        sys.exit("check-layers.py --compiler: no compile_commands.json of the code under build/*/ (configure a build)")
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        runs = [pool.submit(read, source, folder, words) for source, (folder, words) in sorted(flags.items())]
        for done in runs:
            source, folder, run = done.result()
            if run.returncode:
                sys.exit(f"check-layers.py --compiler: {source} does not preprocess:\n{run.stderr}")
            chain = [source]
            for line in run.stderr.splitlines():
                found = re.match(r"(\.+) (.*)$", line)
                if not found:
                    break  # the compiler's advice on include guards follows
                depth = len(found.group(1))
                header = os.path.realpath(os.path.join(folder, found.group(2)))
                del chain[depth:]
                if not os.path.relpath(header, repo).startswith(".."):
                    yield source, chain[-1], header
                chain.append(header)


def main(argv):
    mode = argv[1] if len(argv) > 1 and argv[1].startswith("--") else ""
    if mode not in ("", "--report", "--graph", "--compiler"):
        sys.exit(__doc__)
    rest = argv[2:] if mode else argv[1:]
    repo = os.path.realpath(rest[0] if rest else os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    ranks = read_layers(repo)
    folders = include_folders(repo)

    pairs = collections.Counter()
    upward = collections.Counter()
    refused = 0
    unplaced = set()
    for path, number, written, own, target, why in includes(repo, folders):
        if own not in ranks:
            unplaced.add(own)
        if target is None:
            refused += 1
            if mode != "--graph":
                print(f"{path}:{number}: {written}: {why}")
            continue
        if own == target:
            continue
        pairs[(own, target)] += 1
        if target.split(os.sep, 1)[0] not in CODE_ROOTS:
            refused += 1
            if mode != "--graph":
                print(f"{path}:{number}: {written} reaches {target}, which is no folder of the code")
            continue
        if target not in ranks:
            unplaced.add(target)
        elif own in ranks and ranks[target] >= ranks[own]:
            upward[(own, target)] += 1
            if mode != "--graph":
                print(f"{path}:{number}: {written} reaches {target}, a layer not below {own}")

    if mode == "--compiler":
        for source, includer, header in compiler_reads(repo):
            own = os.path.relpath(os.path.dirname(includer), repo)
            target = os.path.relpath(os.path.dirname(header), repo)
            if own == target or own.split(os.sep, 1)[0] not in CODE_ROOTS or own not in ranks:
                continue
            where = f"{os.path.relpath(source, repo)}: the compiler reads {os.path.relpath(header, repo)}"
            where += f" from {os.path.relpath(includer, repo)}"
            if target not in ranks:
                refused += 1
                print(f"{where}, which is in no layer of the code")
            elif ranks[target] >= ranks[own]:
                upward[(own, target)] += 1
                print(f"{where}, a layer not below {own}")

    if mode == "--graph":
        for (own, target), count in sorted(pairs.items()):
            print(f"{own} -> {target}: {count}")
        return 0
    for folder in sorted(unplaced):
        print(f"{folder}: a folder of the code in no layer of layers.txt")
    if mode == "--report":
        print(f"Upward includes: {sum(upward.values())}; refused: {refused}")
        for (own, target), count in sorted(upward.items()):
            print(f"  {own} -> {target}: {count}")
        return 0
    return 1 if upward or refused or unplaced else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
