# Sourced by test.sh: runs its steps as named stages and prints, at its end
# (failed or not), the wall time of each and the processor time it took, so
# that the next slow step shows (on a machine of two cores, processor time
# over two is about the least wall time a step can take there).
#
# stage NAME COMMAND...: runs the command as the stage NAME.
# lanes ITEM... -- ITEM...: runs the items in lanes side by side, the items
# of a lane one after the other; "--" starts the next lane, and lanes given
# the same items share them. An item is "COMMAND" or "COMMAND FOLDER" (a
# script or a function, given the folder as its one argument): each item
# names its own folder, so that what runs is what the output and the
# summary say, and no item reads a folder from a name a caller may shadow.
# Each lane gets X server numbers of its own (SK_XVFB_FROM, from
# SK_XVFB_BASE, 100 unless set: two runs side by side set bases apart), so
# lanes never race for one. Each item's output is printed whole once all lanes are over,
# with its time.
# An item that could not run (a tool, the content or a program missing) ends
# with status 77 (see tests/extra/lib/need.sh): it fails, unless
# SK_ALLOW_SKIPS=1 asks for skips; either way the summary names it.

stage_report=()
stage_skipped=()
stage_unrun=()
stage_failed=""
# The stage's command runs in a subshell: what it adds to the summary comes
# back through this file.
stage_notes=""

# stage_note report LINE | skipped NAME | unrun NAME: adds to the summary.
stage_note() {
  if [ -n "$stage_notes" ]; then
    printf '%s %s\n' "$1" "$2" >> "$stage_notes"
  else
    stage_add "$1" "$2"
  fi
}
stage_add() {
  case $1 in
    report) stage_report+=("$2") ;;
    skipped) stage_skipped+=("$2") ;;
    unrun) stage_unrun+=("$2") ;;
  esac
}

# cpu_seconds FILE: the processor time of the children in the output of
# bash's `times` (its second line), in whole seconds.
cpu_seconds() {
  sed -n 2p "$1" 2>/dev/null | awk '{
    t = 0
    for (i = 1; i <= 2; i++) { split($i, p, "m"); t += p[1] * 60 + p[2] }
    printf "%d", t }'
}

# timed CPUFILE COMMAND...: the command, its children's processor time left
# in CPUFILE.
timed() {
  local file=$1 status=0
  shift
  "$@" || status=$?
  times > "$file"
  return $status
}

stage() {
  local name=$1 started=$SECONDS status=0 slot=${#stage_report[@]} cpu
  shift
  echo "==== $name"
  # The stage's own line comes before the lines its lanes add.
  stage_report+=("")
  cpu=$(mktemp)
  stage_notes=$(mktemp)
  (timed "$cpu" "$@") || status=$?
  local note
  while IFS= read -r note; do stage_add "${note%% *}" "${note#* }"; done < "$stage_notes"
  rm -f "$stage_notes"
  stage_notes=""
  stage_report[slot]=$(printf '%-46s %6d s  cpu %6s s%s' "$name" $((SECONDS - started)) "$(cpu_seconds "$cpu")" \
    "$([ $status -eq 0 ] || echo "  FAILED ($status)")")
  rm -f "$cpu"
  [ $status -eq 0 ] || { stage_failed=$name; return $status; }
}

stages_print() {
  local status=$?
  echo
  echo "==== wall time of each stage"
  local line
  for line in "${stage_report[@]}"; do echo "$line"; done
  local cpu
  cpu=$(mktemp)
  times > "$cpu"
  printf '%-46s %6d s  cpu %6s s\n' "total" "$SECONDS" "$(cpu_seconds "$cpu")"
  rm -f "$cpu"
  [ ${#stage_skipped[@]} -eq 0 ] || echo "skipped, as SK_ALLOW_SKIPS=1 allows (they could not run): ${stage_skipped[*]}"
  [ ${#stage_unrun[@]} -eq 0 ] || echo "failed, as they could not run (see their output): ${stage_unrun[*]}"
  [ -z "$stage_failed" ] || echo "failed in: $stage_failed"
  return $status
}

# item_name ITEM: the item's name, its command's without folder nor ".sh".
item_name() { basename "${1%% *}" .sh; }
# item_title ITEM: its name and the folder it runs, as the output says them.
item_title() {
  case $1 in
    *" "*) echo "$(item_name "$1") on ${1#* }" ;;
    *) item_name "$1" ;;
  esac
}

# One lane: its items in order, each run by the first lane that claims it
# (two lanes given the same items share them as one queue). A line
# "SECONDS STATUS NAME" each in $dir/times, the output in $dir/NAME.txt.
run_lane() {
  local dir=$1
  shift
  local item name started status words
  for item in "$@"; do
    name=$(item_name "$item")
    mkdir "$dir/claimed-$name" 2>/dev/null || continue
    started=$SECONDS
    status=0
    words=("${item%% *}")
    [ "$item" = "${words[0]}" ] || words+=("${item#* }")
    (timed "$dir/$name.cpu" "${words[@]}") > "$dir/$name.txt" 2>&1 < /dev/null || status=$?
    echo "$((SECONDS - started)) $status $name $(cpu_seconds "$dir/$name.cpu")" >> "$dir/times"
  done
}

lanes() {
  local dir
  dir=$(mktemp -d)
  local lane=0 items=() pids=() order=()
  start_lane() {
    [ ${#items[@]} -gt 0 ] || return 0
    SK_XVFB_FROM=$((${SK_XVFB_BASE:-100} + 20 * lane)) run_lane "$dir" "${items[@]}" &
    pids+=($!)
    order+=("${items[@]}")
    lane=$((lane + 1))
    items=()
  }
  local arg
  for arg in "$@"; do
    if [ "$arg" = "--" ]; then start_lane; else items+=("$arg"); fi
  done
  start_lane
  local pid
  for pid in "${pids[@]}"; do wait "$pid" || true; done

  local failed=0 item name title line seconds status cpu mark
  for item in "${order[@]}"; do
    name=$(item_name "$item")
    title=$(item_title "$item")
    [ -d "$dir/claimed-$name" ] || continue
    rmdir "$dir/claimed-$name"
    line=$(awk -v n="$name" '$3 == n' "$dir/times" | head -1)
    seconds=$(echo "$line" | awk '{print $1}')
    status=$(echo "$line" | awk '{print $2}')
    cpu=$(echo "$line" | awk '{print $4}')
    echo "== $title (${seconds:-?} s, cpu ${cpu:-?} s)"
    cat "$dir/$name.txt" 2>/dev/null || true
    mark=""
    if [ "${status:-1}" = 77 ] && [ "${SK_ALLOW_SKIPS:-}" = 1 ]; then
      echo "SKIPPED: $title (it could not run; SK_ALLOW_SKIPS=1)"
      mark="  SKIPPED"
      stage_note skipped "$name"
    elif [ "${status:-1}" = 77 ]; then
      echo "FAILED: $title could not run"
      mark="  FAILED (could not run)"
      stage_note unrun "$name"
      failed=1
    elif [ "${status:-1}" != 0 ]; then
      echo "FAILED: $title (status ${status:-none})"
      mark="  FAILED"
      failed=1
    fi
    stage_note report "$(printf '  %-44s %6s s  cpu %6s s%s' "$title" "${seconds:-?}" "${cpu:-?}" "$mark")"
  done
  rm -rf "$dir"
  return $failed
}
