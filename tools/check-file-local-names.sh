#!/bin/bash
# Proves with the compiler that no two sources of a program trip over each
# other's file-local names: the build compiles a program's sources in batches
# (one translation unit each), and which sources share a batch follows their
# order and the batch size. Here every program's sources form one batch
# (SK_UNITY_BATCH_SIZE=0), checked with -fsyntax-only under -Werror: two
# unnamed namespaces or file-scope statics that declare one name, typedefs of
# one name, a static function beside an extern one, a macro defined twice with
# two values, all fail to compile. A macro a source defines and leaves defined
# would change every later source of its batch silently: the preprocessor's
# own record of each batch (-E -dD) names each one a source does not #undef.
# First the quick reader (tools/check-file-names.py) names the pairs the
# compiler accepts silently: two overloads of one name, or one constant
# declared twice alike.
#
# Usage: tools/check-file-local-names.sh   (no arguments; SK_JOBS=3 compilers
# at a time; its build folder is build/names). Exits 1 and prints the
# compiler's lines when a batch fails.
#
# The sources that include X11's headers (platform/ClipboardX11.cpp,
# platform/MainWindow.cpp) compile alone in every build, so they are in no
# batch; the test support library, the fixtures and the benchmarks compile
# each source alone too.
set -u
here=$(cd "$(dirname "$0")/.." && pwd)
names="$here/build/names"
jobs=${SK_JOBS:-3}
TIMEFORMAT="file-local names: %R s wall, %U s user + %S s system processor"

check() {
  local failed=0
  python3 "$here/tools/check-file-names.py" || failed=1

  # Only configured: the batch sources CMake writes and their compile commands
  # are all the check needs. Every reconfigure picks up new sources.
  mkdir -p "$names"
  if ! nice cmake -S "$here" -B "$names" -G Ninja -DCMAKE_BUILD_TYPE= -DSK_BUILD_TESTS=ON -DSK_BUILD_BENCH=ON \
    -DSK_WERROR=ON -DSK_UNITY_BUILD=ON -DSK_UNITY_BATCH_SIZE=0 >"$names.log" 2>&1; then
    cat "$names.log"
    echo "file-local names: could not configure $names"
    return 1
  fi

  local commands
  commands=$(python3 - "$names/compile_commands.json" <<'EOF'
import json, os, re, shlex, sys
# One line per batch: its compile command, in its folder, made a syntax check;
# the largest batches first, so that the longest compiles overlap the rest.
batches = {}
for entry in json.load(open(sys.argv[1])):
    if "/Unity/unity_" not in entry["file"]:
        continue
    words = shlex.split(entry["command"])
    out = words.index("-o")
    del words[out : out + 2]
    words[words.index("-c")] = "-fsyntax-only"
    with open(entry["file"]) as batch:
        size = sum(os.path.getsize(source) for source in re.findall(r'#include "([^"]+)"', batch.read()))
    batches[entry["file"]] = (-size, "cd " + shlex.quote(entry["directory"]) + " && " + shlex.join(words))
for _, command in sorted(batches.values()):
    print(command)
EOF
  ) || return 1
  if [ -z "$commands" ]; then
    echo "file-local names: no batch in $names/compile_commands.json (unity builds off?)"
    return 1
  fi
  echo "file-local names: $(wc -l <<<"$commands") batches, each all of a program's sources"

  local out="$names/results"
  rm -rf "$out" && mkdir -p "$out"
  # Each batch twice: its syntax check, and its preprocessed text with the
  # macros it defines and undefines.
  local n=0 line
  while read -r line; do
    n=$((n + 1))
    printf '%s\n' "$line >$out/$n.syntax 2>&1 || echo failed >$out/$n.failed"
  done <<<"$commands" >"$out/jobs"
  n=0
  while read -r line; do
    n=$((n + 1))
    printf '%s\n' "${line/-fsyntax-only/-E -dD -o $out/$n.defines} >$out/$n.text 2>&1 || echo failed >$out/$n.unread"
  done <<<"$commands" >>"$out/jobs"
  tr '\n' '\0' <"$out/jobs" | nice xargs -0 -P "$jobs" -n 1 bash -c

  local i
  for i in $(seq 1 "$n"); do
    if [ -e "$out/$i.failed" ] || [ -e "$out/$i.unread" ]; then
      # The preprocessor's lines repeat the compiler's, if it failed too.
      if [ -e "$out/$i.failed" ]; then cat "$out/$i.syntax"; else cat "$out/$i.text"; fi
      echo "file-local names: batch $(sed -n "${i}p" <<<"$commands" | grep -o '[^ ]*/Unity/unity_[^ ]*') fails to compile"
      failed=1
      continue
    fi
    python3 - "$out/$i.defines" <<'EOF' || failed=1
import re, sys
# Each macro a source of the batch (a .cpp the batch includes) still defines
# where the batch goes on to its next source.
marker = re.compile(r'# (\d+) "(.*)"((?: \d)*)$')
directive = re.compile(r"#(define|undef) ([A-Za-z_]\w*)")
defined = {}
leaks = []
current, number, stack = None, 0, []
with open(sys.argv[1], encoding="utf-8", errors="replace") as text:
    for line in text:
        found = marker.match(line)
        if found:
            name, flags = found.group(2), found.group(3).split()
            if "1" in flags:
                stack.append(current)
            elif "2" in flags and stack:
                left = stack.pop()
                if left is not None and left.endswith(".cpp") and "/Unity/" not in left:
                    for macro, where in sorted(defined.items()):
                        if where[0] == left:
                            leaks.append((where, macro))
                            del defined[macro]
            current, number = name, int(found.group(1))
            continue
        found = directive.match(line)
        if found and current and current.endswith(".cpp") and "/Unity/" not in current:
            if found.group(1) == "define":
                defined[found.group(2)] = (current, number)
            else:
                defined.pop(found.group(2), None)
        elif found and found.group(1) == "undef":
            defined.pop(found.group(2), None)
        number += 1
for macro, where in sorted(defined.items()):
    leaks.append((where, macro))
for (path, line), macro in leaks:
    print(f"{path}:{line}: macro {macro} is still defined at the end of its source: the later sources of its batch"
          " see it; #undef it there")
sys.exit(1 if leaks else 0)
EOF
  done
  [ "$failed" = 0 ] || echo "file-local names: FAILED (scope a file's own names in its class or in a namespace" \
    "named after the file; see CONVENTIONS.md, File-local names)"
  return "$failed"
}

{ time check; } 2>&1
