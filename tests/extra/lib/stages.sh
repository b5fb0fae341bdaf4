# Sourced by test.sh: runs its steps as named stages and prints, at its end
# (failed or not), the wall time of each, so that the next slow step shows.
#
# stage NAME COMMAND...: runs the command as the stage NAME.
# lanes BUILD ITEM... -- ITEM...: runs the items (scripts or functions, each
# given BUILD) in lanes side by side, the items of a lane one after the
# other; "--" starts the next lane, and lanes given the same items share them.
# Each lane gets X server numbers of its own (SK_XVFB_FROM), so lanes never
# race for one. Each item's output is printed whole once all lanes are over,
# with its time.

stage_report=()
stage_failed=""

stage() {
  local name=$1 started=$SECONDS status=0 slot=${#stage_report[@]}
  shift
  echo "==== $name"
  # The stage's own line comes before the lines its lanes add.
  stage_report+=("")
  "$@" || status=$?
  stage_report[slot]=$(printf '%-34s %6d s%s' "$name" $((SECONDS - started)) "$([ $status -eq 0 ] || echo "  FAILED ($status)")")
  [ $status -eq 0 ] || { stage_failed=$name; return $status; }
}

stages_print() {
  local status=$?
  echo
  echo "==== wall time of each stage"
  local line
  for line in "${stage_report[@]}"; do echo "$line"; done
  printf '%-34s %6d s\n' "total" "$SECONDS"
  [ -z "$stage_failed" ] || echo "failed in: $stage_failed"
  return $status
}

# One lane: its items in order, each run by the first lane that claims it
# (two lanes given the same items share them as one queue). A line
# "SECONDS STATUS NAME" each in $dir/times, the output in $dir/NAME.txt.
run_lane() {
  local dir=$1 build=$2
  shift 2
  local item name started status
  for item in "$@"; do
    name=$(basename "$item" .sh)
    mkdir "$dir/claimed-$name" 2>/dev/null || continue
    started=$SECONDS
    status=0
    "$item" "$build" > "$dir/$name.txt" 2>&1 < /dev/null || status=$?
    echo "$((SECONDS - started)) $status $name" >> "$dir/times"
  done
}

lanes() {
  local build=$1
  shift
  local dir
  dir=$(mktemp -d)
  local lane=0 items=() pids=() order=()
  start_lane() {
    [ ${#items[@]} -gt 0 ] || return 0
    SK_XVFB_FROM=$((100 + 20 * lane)) run_lane "$dir" "$build" "${items[@]}" &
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

  local failed=0 item name line seconds status
  for item in "${order[@]}"; do
    name=$(basename "$item" .sh)
    [ -d "$dir/claimed-$name" ] || continue
    rmdir "$dir/claimed-$name"
    line=$(awk -v n="$name" '$3 == n' "$dir/times" | head -1)
    seconds=$(echo "$line" | awk '{print $1}')
    status=$(echo "$line" | awk '{print $2}')
    echo "== $item (${seconds:-?} s)"
    cat "$dir/$name.txt" 2>/dev/null || true
    if [ "${status:-1}" != 0 ]; then
      echo "FAILED: $item (status ${status:-none})"
      failed=1
    fi
    stage_report+=("$(printf '  %-32s %6s s%s' "$name" "${seconds:-?}" "$([ "${status:-1}" = 0 ] || echo "  FAILED")")")
  done
  rm -rf "$dir"
  return $failed
}
