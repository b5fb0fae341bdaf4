#!/usr/bin/python3
"""Checks that the keys of configuration and progress files are read through
ConfigRange alone.

Usage: check-config-reads.py [REPOSITORY]

Every source and header under stagekit2/ and tanglor3/ but the configuration's
own files (stagekit2/core/Config*) is read without its comments and literals,
and each raw read of a key is named (file:line and the read): a call of
ValueAsBool, ValueAsPoint, ValueAsDimension or ValueAsColor, of Value through
"->" or "." or ConfigFile::, or of Value unqualified (a file's subclass reading
its own keys). A definition of a function called Value of some other class
("double Value(", "Curve::Value(") passes. Fails when there is one.
"""
import os
import re
import sys

CODE_ROOTS = ("stagekit2", "tanglor3")
CODE_FILES = (".h", ".hh", ".hpp", ".hxx", ".inc", ".ipp", ".tpp", ".cpp", ".cc", ".cxx", ".c")
# The reader itself and the file it reads.
OWN = re.compile(r"^stagekit2/core/Config[^/]*$")

# What is not code: comments and literals, each blanked to spaces (its lines
# kept, so that a line number stays the file's).
NOT_CODE = re.compile(
    r"""//[^\n]*|/\*(?:.|\n)*?(?:\*/|\Z)
      | (?:u8|u|U|L)?R"(?P<delim>[^()\\\s"]{0,16})\((?:.|\n)*?\)(?P=delim)"
      | (?:u8|u|U|L)?"(?:\\.|[^"\\\n])*"
      | (?:u8|u|U|L)?'(?:\\.|[^'\\\n])*'""",
    re.X,
)
SPLICE = re.compile(r"\\[ \t\f\v]*\r?\n")
TYPED = re.compile(r"\bValueAs(?:Bool|Point|Dimension|Color)\s*\(")
# Value( through an object, through ConfigFile::, or unqualified.
VALUE = re.compile(r"(->|\.|\bConfigFile\s*::|::)?\s*\bValue\s*\(")
# A word before an unqualified Value( that makes it a call all the same.
CALLING_WORDS = {"return", "co_return", "throw", "case", "else", "do"}


def blank(match):
    return re.sub(r"[^\n]", " ", match.group(0))


def code_of(text):
    # A spliced line is one line to the compiler: joined, the newline kept
    # after it so the numbers below stay those of the file.
    text = SPLICE.sub(lambda m: " " * (len(m.group(0)) - 1) + "\n", text)
    return NOT_CODE.sub(blank, text)


def is_call(code, match):
    """Whether an unqualified Value( is a call, not a function's declaration."""
    before = code[: match.start()].rstrip()
    word = re.search(r"(\w+)$", before)
    if word:
        return word.group(1) in CALLING_WORDS
    # After a type's last mark ("MultiType& Value(", "Pair<A> Value(") it
    # declares one.
    return not before.endswith(("&", "*", ">"))


def raw_reads(path):
    with open(path, encoding="utf-8", errors="replace") as source:
        text = source.read()
    code = code_of(text)
    shown = text.split("\n")
    found = []
    for match in TYPED.finditer(code):
        found.append(match.start())
    for match in VALUE.finditer(code):
        through = (match.group(1) or "").replace(" ", "")
        if through == "::":
            continue  # another class's Value
        if not through and not is_call(code, match):
            continue
        found.append(match.start())
    lines = []
    for at in sorted(found):
        number = code.count("\n", 0, at) + 1
        lines.append((number, shown[number - 1].strip()))
    return lines


def main():
    repo = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    refused = 0
    for root in CODE_ROOTS:
        for folder, folders, files in os.walk(os.path.join(repo, root)):
            folders.sort()
            for name in sorted(files):
                if not name.endswith(CODE_FILES):
                    continue
                path = os.path.join(folder, name)
                relative = os.path.relpath(path, repo).replace(os.sep, "/")
                if OWN.match(relative):
                    continue
                for number, line in raw_reads(path):
                    print(f"{relative}:{number}: a raw read of a key: {line}")
                    refused += 1
    if refused:
        print(
            f"{refused} raw reads of keys outside stagekit2/core/Config*: a key is read through ConfigRange "
            "(CONVENTIONS.md, Configuration keys)"
        )
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
