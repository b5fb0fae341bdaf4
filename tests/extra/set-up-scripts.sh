#!/usr/bin/env bash
# The set-up that play.sh and test.sh run before anything else, on small
# stand-ins of their own:
# - tools/make-content.sh runs a recipe only after those it waits for ("#
#   After:"), fails and names a recipe that fails, and once the content is
#   made runs nothing again until a source changes or a made file goes;
# - tools/drop-stale-copies.sh drops exactly the side copies older than
#   their file, beside it and in the data folder, and keeps live data.
# It needs no build: test.sh gives it no folder.
set -euo pipefail
source "$(dirname "$0")/lib/preamble.sh"
make_work
source "$here/tests/extra/lib/checks.sh"

# A tree of make-content.sh's own with three recipes: the second draws with
# the first's file, the check looks at both.
tree=$work/tree
mkdir -p "$tree/tools/content" "$tree/tools/contentlib" "$tree/content/cfg"
cp "$here/tools/make-content.sh" "$tree/tools/"
echo "[Pictures]" > "$tree/content/cfg/images.cfg"
recipe() {
  printf '#!/usr/bin/env bash\n%s\nset -eu\necho %s >> "$1/../runs.txt"\nmkdir -p "$1/images"\n%s\n' \
    "$2" "$1" "$3" > "$tree/tools/content/$1"
  chmod +x "$tree/tools/content/$1"
}
recipe 10-paper.sh "" '[ -z "${SK_BREAK_PAPER:-}" ] || exit 3; echo paper > "$1/images/paper.png"'
recipe 20-boat.sh "# After: 10-paper.sh" 'cp "$1/images/paper.png" "$1/images/boat.png"'
recipe 90-look.sh "# After: all" '[ -f "$1/images/paper.png" ] && [ -f "$1/images/boat.png" ]'
make_content() { (cd "$tree" && ./tools/make-content.sh > "$work/out.txt" 2>&1) && echo 0 || echo $?; }
runs() { sort "$tree/runs.txt" | tr '\n' ' '; }

[ "$(make_content)" = 0 ] || { cat "$work/out.txt"; check_failed "the content was not made"; }
[ "$(runs)" = "10-paper.sh 20-boat.sh 90-look.sh " ] || check_failed "the recipes did not each run once: $(runs)"
rm "$tree/runs.txt"
[ "$(make_content)" = 0 ] && [ ! -e "$tree/runs.txt" ] || check_failed "a second run with nothing changed ran recipes again"
rm "$tree/content/images/boat.png"
[ "$(make_content)" = 0 ] && [ -f "$tree/content/images/boat.png" ] || check_failed "a made file that went was not made again"
rm "$tree/runs.txt"
echo "[Sounds]" >> "$tree/content/cfg/images.cfg"
[ "$(make_content)" = 0 ] && [ -f "$tree/runs.txt" ] || check_failed "an edited configuration was not checked again"
echo "# edited" >> "$tree/tools/content/20-boat.sh"
[ "$(SK_BREAK_PAPER=1 make_content)" != 0 ] || check_failed "a recipe failed and the content passed as made"
grep -q "^tools/content/10-paper.sh failed" "$work/out.txt" || check_failed "the recipe that failed is not named"
[ ! -e "$tree/content/.made" ] || check_failed "content that failed to be made is stamped as made"
[ "$(make_content)" = 0 ] && [ -f "$tree/content/.made" ] || check_failed "the content was not made once the recipe mended"
[ $failed -eq 0 ] || cat "$work/out.txt"

# A played install: files of content/ with side copies beside them and in
# the data folder, the copies older than their files, then newer.
content=$work/played/content
data=$work/played/data
older=(images/a.png images/a.pnge "$data/images/a.pnge" sounds/s.OGG sounds/s.OGGe cfg/sub/x.cfg
  "$data/cfg/sub/x.cfge" notes.txt notes.txte cfg/players.cfg "$data/cfg/players.cfge")
newer=(images/b.jpg images/b.jpge "$data/images/b.jpge")
place() { case $1 in /*) echo "$1" ;; *) echo "$content/$1" ;; esac; }
for path in "${older[@]}" "${newer[@]}"; do
  mkdir -p "$(dirname "$(place "$path")")"
  echo x > "$(place "$path")"
done
# The older copies, and the files of the newer ones, date from long ago.
for path in "${older[@]}"; do [[ $path != *e ]] || touch -d 2001-01-01 "$(place "$path")"; done
for path in "${newer[@]}"; do [[ $path == *e ]] || touch -d 2001-01-01 "$(place "$path")"; done
"$here/tools/drop-stale-copies.sh" "$content" "$data"
for gone in "$content/images/a.pnge" "$data/images/a.pnge" "$content/sounds/s.OGGe" "$data/cfg/sub/x.cfge"; do
  [ ! -e "$gone" ] || check_failed "a copy older than its file stayed: $gone"
done
for kept in "$content/images/b.jpge" "$data/images/b.jpge" "$content/notes.txte" "$data/cfg/players.cfge"; do
  [ -e "$kept" ] || check_failed "a copy that was not stale, or holds live data, was dropped: $kept"
done
[ $failed -eq 0 ] || exit 1
echo "2 passed, 0 failed"
