#!/usr/bin/env bash
# Makes the Debian package of the game: installs what is missing, makes the
# content, builds what the package holds with Debian's build flags (those of
# dpkg-buildflags: hardening included, see tools/debian-flags.sh) in a
# Release build folder, and packs it with CPack's DEB generator (its
# dependencies found by dpkg-shlibdeps). The players' Release build
# (build/release, tools/release-build.sh) has the same flags: packed from
# there, the package is the build the tests ran, and nothing is built again.
# Says on standard error what it is doing; prints the package's path.
# Usage: tools/make-package.sh [-j N] [BUILD [OUTPUT]]
#   BUILD   the package's build folder (build/package-build; build/release
#           serves too)
#   OUTPUT  where the package goes (build/package)
#   -j N    at most N jobs at once (else SK_JOBS, else every core)
set -euo pipefail
cd "$(dirname "$0")/.."
usage() {
  echo "usage: tools/make-package.sh [-j N] [BUILD [OUTPUT]]" >&2
  exit 2
}
jobs=${SK_JOBS:-$(nproc)}
while [ $# -gt 0 ]; do
  case $1 in
    -j) [ $# -ge 2 ] || usage; jobs=$2; shift 2 ;;
    -j*) jobs=${1#-j}; shift ;;
    -h | --help) usage ;;
    --) shift; break ;;
    -*) usage ;;
    *) break ;;
  esac
done
[[ $jobs =~ ^[1-9][0-9]*$ ]] || { echo "make-package: -j wants a count of jobs, not '$jobs'" >&2; exit 2; }
[ $# -le 2 ] || usage
build=${1:-build/package-build}
output=${2:-build/package}
export SK_JOBS=$jobs
step() { echo "make-package: $*" >&2; }

step "checking the Debian packages the build needs"
./tools/install-deps.sh >&2
step "making the content (tools/make-content.sh)"
./tools/make-content.sh >&2

# A folder configured with those flags already is not configured again: the
# Release folder may have its tests running beside this, which a new
# configure would disturb (a changed CMakeLists.txt still makes the build
# configure it again).
source tools/debian-flags.sh
[ ${#debian_flags[@]} -gt 0 ] || { echo "make-package: dpkg-buildflags is missing (dpkg-dev)" >&2; exit 1; }
if grep -q -x 'CMAKE_BUILD_TYPE:STRING=Release' "$build/CMakeCache.txt" 2> /dev/null && has_debian_flags "$build"; then
  step "$build has Debian's build flags ($jobs jobs)"
else
  step "configuring $build with Debian's build flags ($jobs jobs)"
  generator=()
  [ -f "$build/CMakeCache.txt" ] || generator=(-G Ninja -DSK_BUILD_TESTS=OFF)
  cmake -S . -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release "${debian_flags[@]}" >&2
fi
step "building the library and the game"
cmake --build "$build" -j "$jobs" --target Tanglor3 tanglor3-documents >&2
mkdir -p "$output"
step "packing $output (CPack: installing, stripping, finding the dependencies, compressing)"
cpack --config "$build/CPackConfig.cmake" -B "$output" > "$output/cpack.txt" 2>&1 || { cat "$output/cpack.txt" >&2; exit 1; }
rm -rf "$output/_CPack_Packages"
deb=$(sed -n 's/^CPack: - package: \(.*\) generated\.$/\1/p' "$output/cpack.txt")
[ -f "$deb" ] || { cat "$output/cpack.txt" >&2; exit 1; }
step "made $deb"
echo "$deb"
