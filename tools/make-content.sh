#!/usr/bin/env bash
# Makes the game's content/ folder from its recipes under tools/content/.
# Each recipe is an executable script that makes its own files; recipes run
# side by side, as many at once as the machine has cores. A recipe that
# draws with another's files waits for it: it names the recipes it waits
# for on a line "# After: NAME..." near its top ("# After: all" for one that
# runs once every other has, such as the content check).
#
# A made content/ holds the stamp content/.made: a hash of everything the
# recipes make it from (the recipes, tools/contentlib and the configurations
# under content/) and the list of the files they made. While the sources
# hash the same and every made file is there, a run does nothing at all, so
# that play.sh starts at once.
set -euo pipefail
cd "$(dirname "$0")/.."
mkdir -p content
stamp=content/.made

sources_hash() {
  {
    find tools/content tools/contentlib -type f -not -path '*/__pycache__/*'
    find content -maxdepth 1 -type f -name '*.cfg'
    find content/cfg -type f -name '*.cfg'
  } | LC_ALL=C sort | xargs -d '\n' sha256sum | sha256sum | cut -d' ' -f1
}

# The files the recipes make: what git leaves to them (see .gitignore).
made_files() {
  find content -type f \( -name '*.png' -o -name '*.jpg' -o -name '*.gif' -o -name '*.ogg' -o -name '*.wav' \
    -o -name '*.ttf' -o -name '*.svg' \) | LC_ALL=C sort
}

stamp_holds() {
  local hash=$1 file first=1
  [ -f "$stamp" ] || return 1
  while IFS= read -r file; do
    if [ $first = 1 ]; then
      [ "$file" = "$hash" ] || return 1
      first=0
    else
      [ -f "$file" ] || return 1
    fi
  done < "$stamp"
  [ $first = 0 ]
}

sources=$(sources_hash)
stamp_holds "$sources" && exit 0
rm -f "$stamp"

shopt -s nullglob
recipes=()
for recipe in tools/content/*; do
  [ -x "$recipe" ] && [ -f "$recipe" ] && recipes+=("$(basename "$recipe")")
done

# What each recipe waits for, from its "# After:" line.
declare -A after=()
while IFS=: read -r file _ names; do
  after[$(basename "$file")]=$names
done < <(grep -H -m1 '^# After:' /dev/null "${recipes[@]/#/tools/content/}" || true)
for recipe in "${recipes[@]}"; do
  for name in ${after[$recipe]:-}; do
    [ "$name" = all ] || [ -x "tools/content/$name" ] ||
      { echo "tools/content/$recipe: it waits for $name, which is no recipe of tools/content"; exit 1; }
  done
done

logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
declare -A done_recipes=() running=()
pending=("${recipes[@]}")
failed=""

ready() {
  local recipe=$1 name other
  for name in ${after[$recipe]:-}; do
    if [ "$name" = all ]; then
      for other in "${recipes[@]}"; do
        [ "$other" = "$recipe" ] || [ -n "${done_recipes[$other]:-}" ] || return 1
      done
    else
      [ -n "${done_recipes[$name]:-}" ] || return 1
    fi
  done
}

# SK_JOBS (make-package.sh -j) says how many at once.
jobs=${SK_JOBS:-$(nproc)}
while [ ${#pending[@]} -gt 0 ] || [ ${#running[@]} -gt 0 ]; do
  if [ -z "$failed" ]; then
    waiting=()
    for recipe in "${pending[@]}"; do
      if [ ${#running[@]} -lt "$jobs" ] && ready "$recipe"; then
        "tools/content/$recipe" content > "$logs/$recipe" 2>&1 &
        running[$!]=$recipe
      else
        waiting+=("$recipe")
      fi
    done
    pending=("${waiting[@]}")
  else
    pending=()
  fi
  [ ${#running[@]} -gt 0 ] || break
  status=0
  wait -n -p ended "${!running[@]}" || status=$?
  recipe=${running[$ended]}
  unset "running[$ended]"
  cat "$logs/$recipe"
  if [ $status -ne 0 ]; then
    echo "tools/content/$recipe failed (status $status)"
    failed+=" $recipe"
  fi
  done_recipes[$recipe]=1
done
if [ -n "$failed" ]; then
  echo "content/ is not made: these recipes failed:$failed"
  exit 1
fi
if [ ${#pending[@]} -gt 0 ]; then
  echo "content/ is not made: these recipes wait for each other: ${pending[*]}"
  exit 1
fi
{ echo "$sources"; made_files; } > "$stamp"
