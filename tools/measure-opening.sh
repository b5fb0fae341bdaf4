#!/usr/bin/env bash
# How long the main menu's opening takes: the log's ticks from "Splash state
# 23" to "The main menu is open", for a fresh start of a build's Tanglor3 in
# the shipped content, in a real X window (Xvfb, display SK_XVFB_FROM or 99).
# Usage: tools/measure-opening.sh BUILD/Tanglor3 [RUNS]
#   e.g. taskset -c 2-7 tools/measure-opening.sh build/rel/Tanglor3 3
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
runs=${2:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$here/tests/extra/lib/x-run.sh"
log="$XDG_DATA_HOME/Brindlewick/Tanglor3/debug.txt"
for i in $(seq "$runs"); do
  rm -rf "$work/game" "$XDG_DATA_HOME"
  "$here/tools/make-game-folder.sh" "$work/game" players.cfg
  x_run bash -c '
    cd "$1/game"; "$2" > output.txt 2>&1 & pid=$!
    for _ in $(seq 1200); do grep -q "The main menu is open" "$3" 2>/dev/null && break; sleep 0.1; done
    kill -TERM $pid; wait $pid || true' _ "$work" "$program" "$log"
  from=$(grep -m1 "Splash state 23" "$log" | awk '{print $1}' | tr -d :)
  to=$(grep -m1 "The main menu is open" "$log" | awk '{print $1}' | tr -d :)
  echo "run $i: state 23 at $from ms, the menu open at $to ms: $((to - from)) ms"
done
