#!/usr/bin/env bash
# Makes the game's content/ folder from its recipes under tools/content/.
# Each recipe is an executable script; they run in name order.
set -euo pipefail
cd "$(dirname "$0")/.."
mkdir -p content
shopt -s nullglob
for recipe in tools/content/*; do
  [ -x "$recipe" ] || continue
  "$recipe" content
done
