#!/usr/bin/env bash
# Makes the Debian package of the game: installs what is missing, makes the
# content, builds what the package holds with Debian's build flags (those of
# dpkg-buildflags: hardening included) in a Release build folder of its own,
# and packs it with CPack's DEB generator (its dependencies found by
# dpkg-shlibdeps). Says on standard error what it is doing; prints the
# package's path.
# Usage: tools/make-package.sh [-j N] [BUILD [OUTPUT]]
#   BUILD   the package's build folder (build/package-build)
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

# CMake reads CFLAGS, CXXFLAGS and LDFLAGS from the environment only on a
# first configure, and CPPFLAGS never (-D_FORTIFY_SOURCE is there): they are
# given as CMake's own flags, the preprocessor's joined to both compilers'.
# Every hardening feature: bindnow (-z now) is not on by default.
eval "$(DEB_BUILD_MAINT_OPTIONS=${DEB_BUILD_MAINT_OPTIONS:-hardening=+all} dpkg-buildflags --export=sh)"
step "configuring $build with Debian's build flags ($jobs jobs)"
generator=()
[ -f "$build/CMakeCache.txt" ] || generator=(-G Ninja -DSK_BUILD_TESTS=OFF)
cmake -S . -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_C_FLAGS="$CPPFLAGS $CFLAGS" -DCMAKE_CXX_FLAGS="$CPPFLAGS $CXXFLAGS" \
  -DCMAKE_EXE_LINKER_FLAGS="$LDFLAGS" -DCMAKE_SHARED_LINKER_FLAGS="$LDFLAGS" >&2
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
