# Sourced first by every script of tests/extra, which test.sh starts as
# `SCRIPT BUILD [--update-golden]`, right after `set -euo pipefail`:
#
#   source "$(dirname "$0")/lib/preamble.sh"
#
# It sets $here (the repository), $build (the build folder: the script's
# first argument, build/test unless given or unless the script named another
# default in $default_build first) and $update (the second argument, see
# golden.sh), and gives need (need.sh). A script that makes a build folder of
# its own (the thread checker, the fuzzer) sets $here and $build itself.
#
# make_work: $work, a new temporary folder of the script's own, removed when
# the script ends; KEEP_WORK=1 keeps it, and says where, for a look at what
# the run left (the game's folder, its log, the screenshots).
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)
build=${1:-$here/${default_build:-build/test}}
# A folder not made is kept as named: need then says what is not built.
[ ! -d "$build" ] || build=$(cd "$build" && pwd)
update=${2:-}
source "$here/tests/extra/lib/need.sh"

make_work() {
  work=$(mktemp -d)
  if [ -n "${KEEP_WORK:-}" ]; then echo "kept: $work"; else trap 'rm -rf "$work"' EXIT; fi
}
