#!/usr/bin/env bash
# Installs from Debian whatever the build, the tests and the content scripts
# need and the machine lacks. Nothing is fetched any other way.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  libsdl1.2-dev libsdl-mixer1.2-dev libsdl-image1.2-dev libsdl-ttf2.0-dev libsdl-gfx1.2-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  python3 python3-pil sox vorbis-tools fonts-dejavu-core fonts-noto-color-emoji
  xvfb xauth imagemagick x11-utils xdotool
  libx11-dev xclip
  espeak-ng ccache
  # The Debian package (CPack's DEB generator, dpkg-shlibdeps) and its checks.
  file dpkg-dev lintian desktop-file-utils appstream
)

# One query for them all: a package Debian does not know is missing too.
declare -A installed=()
while read -r package status; do
  [ "$status" = "install ok installed" ] && installed[$package]=1
done < <(dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null || true)
missing=()
for package in "${packages[@]}"; do
  [ -n "${installed[$package]:-}" ] || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing from Debian: ${missing[*]}"
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
