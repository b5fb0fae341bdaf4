#!/usr/bin/env bash
# Makes the Debian package of the game from its Release build: installs what
# is missing, makes the content, builds what the package holds and packs it
# with CPack's DEB generator (its dependencies found by dpkg-shlibdeps).
# Prints the package's path.
# Usage: tools/make-package.sh [BUILD [OUTPUT]] (build/release, build/package)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
output=${2:-build/package}
./tools/install-deps.sh
./tools/make-content.sh
./tools/release-build.sh --in "$build" Tanglor3 tanglor3-documents
mkdir -p "$output"
cpack --config "$build/CPackConfig.cmake" -B "$output" > "$output/cpack.txt" || { cat "$output/cpack.txt"; exit 1; }
rm -rf "$output/_CPack_Packages"
sed -n 's/^CPack: - package: \(.*\) generated\.$/\1/p' "$output/cpack.txt"
