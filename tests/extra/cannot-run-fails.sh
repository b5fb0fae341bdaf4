#!/usr/bin/env bash
# A script of tests/extra that cannot run fails the run, as ./test.sh runs it
# (tests/extra/lib/stages.sh's lanes), and its summary names it; with
# SK_ALLOW_SKIPS=1 it is skipped instead, and the summary still names it.
# Two small scripts stand in for window scripts: one needs a tool that is
# not there (through tests/extra/lib/need.sh), one passes. And no script of
# tests/extra may end well without running its check: each goes through
# need.sh. The unit tests that need a tool (sox and oggenc for the sound
# tests) go by the same rule: without it they fail and say what is missing,
# or are skipped and say so with SK_ALLOW_SKIPS=1.
# Called by test.sh with the build folder as $1.
set -euo pipefail
source "$(dirname "$0")/lib/preamble.sh"
need program "$build/tests/test_stage"
make_work
source "$here/tests/extra/lib/checks.sh"

printf '#!/usr/bin/env bash\nhere=%q\nsource "$here/tests/extra/lib/need.sh"\nneed tool %s\necho ran\n' \
  "$here" "sk-no-such-tool-$$" > "$work/lacking.sh"
printf '#!/usr/bin/env bash\necho passed\n' > "$work/able.sh"
chmod +x "$work/lacking.sh" "$work/able.sh"

# The stage as test.sh runs it, with its summary; prints its status last.
run_stage() {
  bash -c 'source "$1/tests/extra/lib/stages.sh"; trap stages_print EXIT
    stage "extra scripts" lanes "$2/able.sh $2" "$2/lacking.sh $2" -- "$2/able.sh $2" "$2/lacking.sh $2"' _ "$here" "$work" \
    > "$work/out.txt" 2>&1 && echo 0 || echo $?
}

status=$(SK_ALLOW_SKIPS='' run_stage)
[ "$status" != 0 ] || check_failed "a script that could not run passed the stage"
grep -q "^failed, as they could not run (see their output): lacking$" "$work/out.txt" ||
  check_failed "the summary does not name the script that could not run"
grep -q "cannot run: sk-no-such-tool-$$ is missing" "$work/out.txt" || check_failed "the script does not say what it lacks"
grep -q "^ran" "$work/out.txt" && check_failed "the script ran on without what it needs"
[ $failed -eq 0 ] || cat "$work/out.txt"

status=$(SK_ALLOW_SKIPS=1 run_stage)
[ "$status" = 0 ] || check_failed "with SK_ALLOW_SKIPS=1 a skipped script failed the stage"
grep -q "^skipped, as SK_ALLOW_SKIPS=1 allows (they could not run): lacking$" "$work/out.txt" ||
  check_failed "the summary does not name the skipped script"
grep -q "able .*FAILED\|able .*SKIPPED" "$work/out.txt" && check_failed "the script that ran is not counted as passed"
[ $failed -eq 0 ] || cat "$work/out.txt"

# Every script's own way out before its check: none may end with status 0.
if grep -n -E 'skip''ped.*exit 0|exit 0.*skip''ped' "$here"/tests/extra/*.sh "$here"/tests/extra/lib/*.sh; then
  check_failed "these lines end a script well without its check: use need (tests/extra/lib/need.sh)"
fi
# Nor may a unit test pass without the content it needs: it fails with
# what sktest::ContentMissing says (tests/support/TestSupport.h).
if grep -rn -E 'GTEST_SKIP.*(content|reason|outcome|missing)' "$here"/tests --include='*.cpp' --include='*.h'; then
  check_failed "these tests pass unseen without content/ or a tool: fail with sktest::ContentMissing() or SKTEST_CANNOT_RUN"
fi

# The sound tests on a PATH without sox and oggenc; prints their status last.
mkdir "$work/no-tools"
ogg_tests() {
  (cd "$work" && PATH="$work/no-tools" SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy \
    "$build/tests/test_stage" --gtest_filter='SoundFiles.*:MusicPlay.StoredMagic*' > "$work/out.txt" 2>&1) &&
    echo 0 || echo $?
}
status=$(SK_ALLOW_SKIPS='' ogg_tests)
[ "$status" != 0 ] || check_failed "the sound tests passed without sox and oggenc"
[ "$(grep -c "cannot run: sox is missing" "$work/out.txt")" -ge 4 ] ||
  check_failed "the sound tests that need sox do not each say that it is missing"
[ $failed -eq 0 ] || cat "$work/out.txt"
status=$(SK_ALLOW_SKIPS=1 ogg_tests)
[ "$status" = 0 ] || check_failed "with SK_ALLOW_SKIPS=1 the sound tests without sox failed"
[ "$(grep -c "^\[  SKIPPED \] .*SoundFiles\.\|^\[  SKIPPED \] .*MusicPlay\." "$work/out.txt")" -ge 4 ] ||
  check_failed "with SK_ALLOW_SKIPS=1 the sound tests without sox are not named as skipped"
[ $failed -eq 0 ] || cat "$work/out.txt"
[ $failed -eq 0 ] || exit 1
echo "6 passed, 0 failed"
