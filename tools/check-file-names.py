#!/usr/bin/env python3
"""Names every file-local name that two sources of one program declare.

The build compiles a program's sources in batches (unity builds): the
sources of a batch are one translation unit, so two unnamed namespaces, or
two file-scope statics, of the same name in the same batch meet. Which
sources share a batch follows their order and the batch size, so such a
pair breaks the build far from the change that made it. This check finds
every pair, whatever the batches: a file-local name of one source that
another source of the same program declares file-local too. The cure is to
scope one (or both) in its class or in a namespace named after its file.

The compiler proves the clashes that break a batch (tools/check-file-local-names.sh,
which runs this first): this reader also names the pairs a batch accepts
silently, two overloads of one name or one constant declared twice alike, and
misses what it cannot parse (a declaration without a value, a macro).

Usage: tools/check-file-names.py [--list]   (--list prints every file-local name)
Exits 1 and names each clash when there is one.
"""
import collections
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent

TOKEN = re.compile(r"[A-Za-z_]\w*|\d[\w.']*|::|\S")
COMMENT_OR_TEXT = re.compile(
    r"//[^\n]*|/\*.*?\*/|(?:u8|u|U|L)?R\"([^(]*)\((?:.|\n)*?\)\1\"|(?:u8|u|U|L)?\"(?:\\.|[^\"\\\n])*\"|'(?:\\.|[^'\\\n])*'",
    re.S,
)
TYPE_KEYWORDS = {"struct", "class", "enum", "union"}
IGNORED_STARTS = {"static_assert", "template", "friend"}


def tokens_of(path):
    text = COMMENT_OR_TEXT.sub(
        lambda found: " " + "\n" * found.group(0).count("\n") if found.group(0).startswith("/") else " 0 ",
        path.read_text(encoding="utf-8", errors="replace"),
    )
    # Preprocessor lines (and their continuations) declare nothing here.
    text = re.sub(r"^[ \t]*#(?:[^\n]*\\\n)*[^\n]*", " ", text, flags=re.M)
    lines = []
    for number, line in enumerate(text.split("\n"), 1):
        lines.extend((token, number) for token in TOKEN.findall(line))
    return lines


def skip_group(tokens, i, opening, closing):
    """From the opening token at i, the index just past its closing match."""
    depth = 0
    while i < len(tokens):
        if tokens[i][0] == opening:
            depth += 1
        elif tokens[i][0] == closing:
            depth -= 1
            if depth == 0:
                return i + 1
        i += 1
    return i


def declared_name(decl):
    words = [t for t, _ in decl]
    if not words or words[0] in IGNORED_STARTS and words[0] != "template":
        return None
    if words[0] == "template":  # skip the parameter list
        depth, i = 0, 1
        while i < len(words):
            depth += words[i] == "<"
            depth -= words[i] == ">"
            i += 1
            if depth == 0:
                break
        words = words[i:]
    if not words or words[0] in IGNORED_STARTS:
        return None
    if words[0] == "using":
        if len(words) > 2 and words[2] == "=":
            return words[1]  # an alias
        if words[1] != "namespace" and re.match(r"[A-Za-z_]\w*$", words[-1]):
            return words[-1]  # `using ns::Name;`
        return None
    for i, word in enumerate(words):
        if word in ("(", "=", "[", "{", ";", ":"):
            break
        if word in TYPE_KEYWORDS:
            rest = [w for w in words[i + 1 :] if w not in ("class", "struct")]
            if rest and re.match(r"[A-Za-z_]", rest[0]):
                # `struct Name x;` declares x; `struct Name {` or `enum Name :` the type.
                after = rest[1] if len(rest) > 1 else ";"
                if after in ("{", ";", ":", "final"):
                    return rest[0]
            break
    # A function, or a variable: the name just before its parameters or value.
    for i, word in enumerate(words):
        if word in ("(", "=", "[", "{", ";"):
            before = words[i - 1] if i else None
            if i >= 2 and words[i - 2] == "operator":
                return None
            if word == "(" and before and re.match(r"[A-Z][A-Z0-9_]+$", before):
                return None  # a macro's use (TEST_F(...) {...}), not a name
            return before if before and re.match(r"[A-Za-z_]\w*$", before) else None
    return None


def declared_names(decl):
    """Each (name, line) a declaration declares: `constexpr int a = 1, b = 2;` two."""
    name = declared_name(decl)
    if not name or name in ("static", "const", "constexpr"):
        return []
    names = [(name, next(number for token, number in decl if token == name))]
    words = [t for t, _ in decl]
    first = next((w for w in words if w in ("(", "=", "[", "{", ";")), None)
    if first == "(":
        return names
    depth, start = 0, None
    for i, word in enumerate(words):
        depth += word in ("(", "[", "{")
        depth -= word in (")", "]", "}")
        if depth == 0 and word == "=" and start is None:
            start = i
        if depth == 0 and word == "," and start is not None:
            rest = decl[i + 1 :]
            stop = next((k for k, (w, _) in enumerate(rest) if w in ("=", "[", "{", "(", ",", ";")), len(rest))
            if stop and re.match(r"[A-Za-z_]\w*$", rest[stop - 1][0]):
                names.append(rest[stop - 1])
    return names


def enumerators_of(body):
    """The (name, line) of each enumerator of an enum's body."""
    names, depth, expect = [], 0, True
    for word, line in body:
        depth += word in ("(", "[", "{")
        depth -= word in (")", "]", "}")
        if depth == 0 and word == ",":
            expect = True
        elif expect and depth == 0 and re.match(r"[A-Za-z_]\w*$", word):
            names.append((word, line))
            expect = False
    return names


def file_local_names(path, everything=False):
    """(namespace path, name, line) for each name this source keeps file-local
    (with everything, each name it declares outside a class or function)."""
    tokens = tokens_of(path)
    found = []

    def scope(i, chain, local):
        while i < len(tokens):
            word = tokens[i][0]
            if word == "}":
                return i + 1
            if word == ";":
                i += 1
                continue
            if word == "namespace":
                j, names = i + 1, []
                while j < len(tokens) and tokens[j][0] not in ("{", ";", "="):
                    if tokens[j][0] != "::":
                        names.append(tokens[j][0])
                    j += 1
                if j < len(tokens) and tokens[j][0] == "{":
                    if everything and names:
                        found.append((chain, names[0], tokens[i][1], "namespace " + " ".join(names)))
                    i = scope(j + 1, chain + tuple(names), local or not names)
                else:
                    i = j + 1
                continue
            if word == "extern" and i + 2 < len(tokens) and tokens[i + 2][0] == "{":
                i = scope(i + 3, chain, local)
                continue
            # One declaration: up to its semicolon, or to a function's body.
            decl, top, enumerators, j = [], [], [], i
            while j < len(tokens):
                word = tokens[j][0]
                if word == ";":
                    j += 1
                    break
                if word in ("(", "["):
                    end = skip_group(tokens, j, word, ")" if word == "(" else "]")
                    decl.extend(tokens[j:end])
                    top.append(word)
                    j = end
                    continue
                if word == "}":
                    break
                if word == "{":
                    # Only what stands outside brackets tells a value from a
                    # function: a parameter's default (`int a = -1`) is inside.
                    is_type = any(w in TYPE_KEYWORDS for w in top) and "(" not in top
                    is_value = "=" in top or "(" not in top
                    decl.append(tokens[j])
                    top.append(word)
                    end = skip_group(tokens, j, "{", "}")
                    if "enum" in top and "class" not in top and "struct" not in top:
                        enumerators.extend(enumerators_of(tokens[j + 1 : end - 1]))
                    j = end
                    if is_type or is_value:
                        continue
                    break  # a function's body ends it
                decl.append(tokens[j])
                top.append(word)
                j += 1
            # A using at file scope reaches every later source of the batch too.
            is_static = bool(decl) and decl[0][0] in ("static", "thread_local", "using")
            if decl and (local or is_static or everything):
                # A using names an entity declared elsewhere: the same one
                # named in several sources is one entity, not a clash.
                entity = " ".join(t for t, _ in decl[1:]) if decl[0][0] == "using" and "=" not in top else None
                for name, line in declared_names(decl) + enumerators:
                    if everything or name != "PrintTo":  # gtest's printer, overloaded by type
                        found.append((chain, name, line, entity))
            i = max(j, i + 1)
        return i

    scope(0, (), False)
    return found


def programs():
    """Each program built in batches and its sources, as the build groups them."""
    groups = collections.defaultdict(list)
    for path in sorted((ROOT / "stagekit2").rglob("*.cpp")):
        groups["stagekit2"].append(path)
    for path in sorted((ROOT / "tanglor3").rglob("*.cpp")):
        groups["tanglor3game"].append(path)
    tests = ROOT / "tests"
    for path in sorted(tests.rglob("*.cpp")):
        relative = path.relative_to(tests)
        if path.name.endswith(".play.cpp") or relative.parts[0] == "play":
            groups["Tanglor3Tests"].append(path)
        elif relative.parts[0] == "fixtures":
            continue  # each a library of one source
        elif relative.parts[0] == "support":
            groups["sktestsupport"].append(path)
        elif len(relative.parts) == 2:
            groups["test_" + relative.parts[0]].append(path)
    listed = re.search(r"add_executable\(test_threads EXCLUDE_FROM_ALL([^)]*)\)", (tests / "CMakeLists.txt").read_text())
    if listed:
        groups["test_threads"] = [tests / name for name in listed.group(1).split()]
    return groups


def header_names(folders):
    """The names the headers of folders declare outside a class: a file-local
    name like one of them meets it in a batch where a neighbour includes it.
    gtest's PrintTo is overloaded by type on purpose."""
    names = collections.defaultdict(list)
    for folder in folders:
        for header in sorted((ROOT / folder).rglob("*.h")):
            for chain, name, line, entity in file_local_names(header, everything=True):
                if name != "PrintTo":
                    names[(chain, name)].append((f"{header.relative_to(ROOT)}:{line}", entity))
    return names


def main():
    clashes = 0
    library = header_names(["stagekit2"])
    game = header_names(["stagekit2", "tanglor3"])
    everything = header_names(["stagekit2", "tanglor3", "tests"])
    for program, sources in sorted(programs().items()):
        declared = {"stagekit2": library, "tanglor3game": game}.get(program, everything)
        seen = collections.defaultdict(list)
        for source in sources:
            for chain, name, line, entity in file_local_names(source):
                where = f"{source.relative_to(ROOT)}:{line}"
                seen[(chain, name)].append((where, entity or source))
                others = [place for place, same in declared.get((chain, name), []) if same is None or same != entity]
                if others:
                    clashes += 1
                    print(f"{program}: file-local {'::'.join(chain + (name,))} in {where} is the name {others[0]} declares")
                if "--list" in sys.argv:
                    print(f"{program}: {'::'.join(chain + (name,))} {where}")
        for (chain, name), found in sorted(seen.items()):
            places = [place for place, _ in found]
            # Two usings of one simple name are most often one entity that two
            # kits pass on; a using against a source's own declaration is not.
            entities = {entity for _, entity in found}
            if len(entities) > 1 and any(isinstance(entity, pathlib.Path) for entity in entities):
                clashes += 1
                print(f"{program}: file-local {'::'.join(chain + (name,))} in {', '.join(places)}")
    if clashes:
        print(
            f"{clashes} file-local name(s) declared by more than one source of a program: sources that share a"
            " batch would meet. Scope them in their class or in a namespace named after the file."
        )
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
