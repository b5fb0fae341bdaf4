#!/usr/bin/env python3
"""Counts the walls of a class: its data fields by access, the long functions
of its sources, and the files that name a given set of words.

  tools/count-class-walls.py fields HEADER CLASS...
      data fields declared at each class's own depth (static ones apart), by access
  tools/count-class-walls.py long LIMIT CLASS FILE...
      CLASS's functions defined in FILE... with more than LIMIT lines
  tools/count-class-walls.py names WORD,WORD... FILE...
      the files naming a word (as a whole identifier), with their count of lines

The reading is textual (comments and strings dropped, braces matched); it is
meant for this code's style, not for any C++."""
import re
import sys


def strip(text):
    # Comments and literals out, newlines kept so that line numbers hold.
    out, i, n = [], 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append("\n" * text.count("\n", i, j))
            i = j
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            out.append(c + c)
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def match_brace(text, i):
    depth = 0
    for j in range(i, len(text)):
        if text[j] == "{":
            depth += 1
        elif text[j] == "}":
            depth -= 1
            if depth == 0:
                return j
    return len(text)


def drop_angles(s):
    while True:
        t = re.sub(r"<[^<>]*>", "", s)
        if t == s:
            return t
        s = t


def split_top(s, sep):
    parts, depth, cur = [], 0, []
    for c in s:
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
        if c == sep and depth == 0:
            parts.append("".join(cur))
            cur = []
        else:
            cur.append(c)
    parts.append("".join(cur))
    return parts


def fields(text, name):
    m = re.search(r"\b(class|struct)\s+" + re.escape(name) + r"\b[^;{]*\{", text)
    if not m:
        sys.exit(f"no definition of {name}")
    start, end = m.end(), match_brace(text, m.end() - 1)
    access = "public" if m.group(1) == "struct" else "private"
    counts = {"public": 0, "protected": 0, "private": 0}
    names = {"public": [], "protected": [], "private": []}
    statics = 0
    i, stmt = start, ""
    while i < end:
        c = text[i]
        if c == "{":
            head = stmt.strip()
            close = match_brace(text, i)
            if re.match(r"(struct|class|enum|union)\b", head) or re.search(r"(\)|\bconst|\boverride|\bnoexcept|\bfinal)\s*$", head):
                i = close + 1
                while i < end and text[i].isspace():
                    i += 1
                if i < end and text[i] == ";":
                    i += 1
                stmt = ""
                continue
            stmt += text[i:close + 1]
            i = close + 1
            continue
        if c == ":" and re.fullmatch(r"\s*(public|protected|private)\s*", stmt) and text[i + 1] != ":":
            access = stmt.strip()
            stmt = ""
        elif c == ";":
            s = " ".join(stmt.split())
            stmt = ""
            if not s or re.match(r"(using|typedef|friend|static_assert|template|enum|struct|class|union)\b", s):
                pass
            elif re.match(r"(static|inline static|static inline)\b", s):
                if "(" not in drop_angles(s).split("=")[0]:
                    statics += 1
            elif "operator" in s or "(" in drop_angles(split_top(s, "=")[0]).split("{")[0]:
                pass
            else:
                decl = drop_angles(s)
                for part in split_top(decl, ","):
                    ident = re.findall(r"[A-Za-z_]\w*", split_top(part, "=")[0].split("{")[0])
                    if ident:
                        counts[access] += 1
                        names[access].append(ident[-1])
        else:
            stmt += c
        i += 1
    return counts, statics, names


def long_functions(limit, cls, files):
    found = []
    for f in files:
        text = strip(open(f, encoding="utf-8").read())
        for m in re.finditer(r"\b" + re.escape(cls) + r"::(~?\w+)\s*\(", text):
            # The body is the first brace after the parameters, unless a ; comes first.
            j = m.end()
            depth = 1
            while j < len(text) and depth:
                depth += {"(": 1, ")": -1}.get(text[j], 0)
                j += 1
            k = j
            while k < len(text) and text[k] not in "{;":
                k += 1
            if k >= len(text) or text[k] == ";":
                continue
            line_start = text.count("\n", 0, m.start()) + 1
            line_end = text.count("\n", 0, match_brace(text, k)) + 1
            if line_end - line_start + 1 > limit:
                found.append((line_end - line_start + 1, f, m.group(1), line_start))
    return found


def main():
    mode = sys.argv[1] if len(sys.argv) > 1 else ""
    if mode == "fields":
        text = strip(open(sys.argv[2], encoding="utf-8").read())
        total = 0
        for name in sys.argv[3:]:
            counts, statics, names = fields(text, name)
            total += sum(counts.values())
            print(f"{name}: {sum(counts.values())} data fields ({counts['public']} public, "
                  f"{counts['protected']} protected, {counts['private']} private), {statics} static")
            for access, listed in names.items():
                if listed:
                    print(f"  {access}: {' '.join(listed)}")
        if len(sys.argv) > 4:
            print(f"together: {total}")
    elif mode == "long":
        found = long_functions(int(sys.argv[2]), sys.argv[3], sys.argv[4:])
        for lines, f, name, line in sorted(found, reverse=True):
            print(f"{lines:4d} lines  {f}:{line}  {name}")
        print(f"{len(found)} functions over {sys.argv[2]} lines")
    elif mode == "names":
        words = sys.argv[2].split(",")
        pattern = re.compile(r"\b(" + "|".join(map(re.escape, words)) + r")\b")
        named = 0
        for f in sys.argv[3:]:
            lines = [l for l in strip(open(f, encoding="utf-8").read()).split("\n") if pattern.search(l)]
            if lines:
                named += 1
                print(f"{len(lines):4d} lines  {f}")
        print(f"{named} files")
    else:
        sys.exit(__doc__)


main()
