#!/usr/bin/env bash
# The game's fonts: DejaVu from Debian's fonts-dejavu-core, copied into the
# content folder (cfg/fonts.cfg names them by these paths).
# Usage: 20-fonts.sh CONTENT_DIR
set -euo pipefail
source_dir=/usr/share/fonts/truetype/dejavu
target_dir=$1/fonts
mkdir -p "$target_dir"
for name in DejaVuSans.ttf DejaVuSans-Bold.ttf DejaVuSerif-Bold.ttf; do
  # Copy only when the installed font is newer than our copy (or it is missing).
  if [ ! -e "$target_dir/$name" ] || [ "$source_dir/$name" -nt "$target_dir/$name" ]; then
    cp --preserve=timestamps "$source_dir/$name" "$target_dir/$name"
    echo "made $target_dir/$name"
  fi
done
