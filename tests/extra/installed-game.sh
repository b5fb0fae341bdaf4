#!/usr/bin/env bash
# The game as a packager installs it and as Debian packs it, from the Release
# build:
# - `cmake --install` into a temporary prefix gives the command bin/tanglor3,
#   its library in the library folder found through the program's run path,
#   the made content under share/tanglor3 (none of the game's copies), the
#   desktop entry, the icons and the metainfo (which desktop-file-validate
#   and appstreamcli validate offline pass), and nothing of the tests;
# - the installed program, started from / with a fresh data folder in a real
#   X window (Xvfb), opens its menu, which must match
#   tests/golden/installed-menu-screen.png (the whole screen at full size),
#   and writes nothing into the installed tree (its copies stay in the data
#   folder);
# - with its content moved away it ends at once with status 1 and names the
#   folder it is installed beside;
# - its DejaVu fonts are links to fonts-dejavu-core's, its desktop entry
#   names the window's class (StartupWMClass, the WM_CLASS the running game's
#   window has), and a scalable icon is installed;
# - a library folder given to CMake (-DCMAKE_INSTALL_LIBDIR, typed or not)
#   is where the library goes and the run path leads, as given;
# - tools/make-package.sh packs the Debian package from this Release build,
#   which has Debian's build flags (tools/debian-flags.sh): the program and
#   the library players run are hardened (BIND_NOW, RELRO, PIE, the stack
#   protector, fortified calls), the package depends on fonts-dejavu-core
#   and ships the fonts as links, and lintian reports no error and no
#   hardening or duplicate-font tag on it.
# Called by test.sh with the build folder as $1. With --update-golden as $2
# the menu's screenshot becomes the golden picture (look at it first).
set -euo pipefail
default_build=build/release
source "$(dirname "$0")/lib/preamble.sh"
need tool xvfb-run xdotool xprop import compare convert identify readelf cpack dpkg-shlibdeps desktop-file-validate \
  appstreamcli lintian dpkg-buildflags dpkg-deb
need program "$build/Tanglor3"
need content images/interface/MainMenu/crate.png desktop/icon-256.png desktop/icon.svg

# KEEP_WORK=1 keeps the installed tree, the log and the screenshot for a look.
make_work
prefix=$work/prefix
source "$here/tests/extra/lib/checks.sh"

cmake --install "$build" --prefix "$prefix" > "$work/install.txt" || { cat "$work/install.txt"; exit 1; }
id=com.brindlewick.tanglor3
program=$prefix/bin/tanglor3
content=$prefix/share/tanglor3
[ "$(ls "$prefix/bin")" = tanglor3 ] || check_failed "bin/ holds $(ls "$prefix/bin" | tr '\n' ' ')instead of tanglor3 alone"
library=$(find "$prefix" -name 'libstagekit2.so*' -type f)
[ -n "$library" ] || check_failed "no libstagekit2.so was installed"
# Found through the run path, from the program's own folder: no build path.
found=$(realpath -m "$(ldd "$program" | awk '$1 ~ /^libstagekit2/ {print $3}')")
[ "$found" = "$library" ] || check_failed "the program finds its library at '$found', not at the installed $library"
readelf -d "$program" | grep -q 'RUNPATH.*\[\$ORIGIN/' || check_failed "the program's run path is not relative to it"
[ -f "$content/cfg/configs.cfg" ] && [ -f "$content/fonts/DejaVuSans.ttf" ] && [ -f "$content/images/menu/background.jpg" ] ||
  check_failed "share/tanglor3 lacks the content"
strays=$(find "$prefix" -type f \( -name '*e' -o -name '.*' -o -iname '*test*' -o -iname '*bench*' -o -name debug.txt \) -print)
[ -z "$strays" ] || check_failed "installed, and not to be: $strays"
for size in 48 64 128 256; do
  icon=$prefix/share/icons/hicolor/${size}x$size/apps/$id.png
  [ "$(identify -format '%wx%h' "$icon" 2>/dev/null)" = "${size}x$size" ] || check_failed "no icon of $size px at $icon"
done
svg=$prefix/share/icons/hicolor/scalable/apps/$id.svg
/usr/bin/python3 -c 'import sys, xml.dom.minidom as x; r = x.parse(sys.argv[1]).documentElement
sys.exit(r.tagName != "svg" or r.getAttribute("viewBox").split()[2:] != ["64", "64"])' "$svg" 2>/dev/null ||
  check_failed "no square scalable icon at $svg"
fonts=/usr/share/fonts/truetype/dejavu
for name in DejaVuSans.ttf DejaVuSans-Bold.ttf DejaVuSerif-Bold.ttf; do
  [ -L "$content/fonts/$name" ] && [ "$(readlink -f "$content/fonts/$name")" = "$fonts/$name" ] ||
    check_failed "share/tanglor3/fonts/$name is not a link to $fonts/$name"
done
desktop=$prefix/share/applications/$id.desktop
desktop-file-validate "$desktop" || check_failed "the desktop entry does not validate"
wm_class=$(sed -n 's/^StartupWMClass=//p' "$desktop")
[ -n "$wm_class" ] || check_failed "the desktop entry has no StartupWMClass"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" || check_failed "the metainfo does not validate"

# The menu of the installed game, as a new player first sees it.
cat > "$work/run.sh" <<'INNER'
#!/usr/bin/env bash
# Inside Xvfb: the program started from /, until its menu is open and still.
set -euo pipefail
program=$1 shot=$2 output=$3
log="$XDG_DATA_HOME/Brindlewick/tanglor3/debug.txt"
source "$4"
cd /
start_until "The main menu is open" "$program" || fail "the installed game's menu never opened"
# The pointer where it hides nothing: the installed game's options are the
# shipped ones, which do not say where it has the pointer; the still shot
# waits until the drawn pointer stands.
retry xdotool mousemove 1010 10
# The window's class, which the desktop entry's StartupWMClass names.
for window in $(xdotool search --name .); do xprop -id "$window" WM_CLASS; done > "$output.class" 2>/dev/null || true
# The Quest's gloam keeps pulsing for a new player.
still_shot "$shot" 440,280,150,150
kill -TERM $pid
wait $pid
INNER
chmod +x "$work/run.sh"
source "$here/tests/extra/lib/x-run.sh"
touch "$work/before-run"
x_run "$work/run.sh" "$program" "$work/menu.png" "$work/output.txt" "$here/tests/extra/lib/in-x.sh" ||
  check_failed "the installed game did not show its menu"
written=$(find "$prefix" -newer "$work/before-run" -print)
grep -q "^WM_CLASS(STRING) = \"[^\"]*\", \"$wm_class\"\$" "$work/output.txt.class" ||
  check_failed "no window of class '$wm_class' (StartupWMClass): $(cat "$work/output.txt.class")"
[ -z "$written" ] || check_failed "the installed game wrote into its installed tree: $written"

# Moved away from its content, it names where it looked.
mv "$content" "$content.away"
status=0
(cd / && "$program") > /dev/null 2> "$work/lost.txt" || status=$?
[ $status -eq 1 ] || check_failed "started without its content, the program ended with $status, not 1"
grep -q "in none of these folders: .*$prefix/share/tanglor3/: it ends here" "$work/lost.txt" ||
  check_failed "started without its content, the program did not name $prefix/share/tanglor3/: $(cat "$work/lost.txt")"
mv "$content.away" "$content"

# A library folder given, with a type or without, is taken as it is.
for given in CMAKE_INSTALL_LIBDIR=lib CMAKE_INSTALL_LIBDIR:PATH=lib; do
  folder=${given#*=} configured=$work/libdir-${given%%=*}
  cmake -S "$here" -B "$configured" -G Ninja -DSK_BUILD_TESTS=OFF "-D$given" > "$work/libdir.txt" 2>&1 ||
    { cat "$work/libdir.txt"; check_failed "the build did not configure with -D$given"; continue; }
  grep -q "^CMAKE_INSTALL_LIBDIR:PATH=$folder\$" "$configured/CMakeCache.txt" ||
    check_failed "-D$given became $(grep '^CMAKE_INSTALL_LIBDIR:' "$configured/CMakeCache.txt")"
  grep -q -F "\"\${CMAKE_INSTALL_PREFIX}/$folder/tanglor3\"" "$configured/packaging/cmake_install.cmake" ||
    check_failed "with -D$given the library is not installed into <prefix>/$folder/tanglor3"
  grep -q -F "NEW_RPATH \"\\\$ORIGIN/../$folder/tanglor3\"" "$configured/packaging/cmake_install.cmake" ||
    check_failed "with -D$given the program's run path does not lead to ../$folder/tanglor3"
done

# The package, as the README makes it, packed from this build (built
# already, unless its folder lacks Debian's flags: then with two jobs unless
# SK_JOBS says, as a lane of test.sh shares the machine), and what readelf and
# lintian say of it.
deb=$("$here/tools/make-package.sh" -j "${SK_JOBS:-2}" "$build" "$work/package" | tail -1)
[ -f "$deb" ] || { echo "no package was made"; cat "$work/package/cpack.txt"; exit 1; }
echo "made $(basename "$deb")"
dpkg-deb -x "$deb" "$work/unpacked"
for file in "$work/unpacked/usr/games/tanglor3" "$work/unpacked"/usr/lib/*/tanglor3/libstagekit2.so*; do
  [ -L "$file" ] && continue
  name=${file#"$work/unpacked"}
  dynamic=$(readelf -d "$file") headers=$(readelf -lW "$file") symbols=$(readelf --dyn-syms -W "$file")
  grep -q -E 'BIND_NOW|FLAGS.*\bNOW\b' <<< "$dynamic" || check_failed "$name: no BIND_NOW"
  grep -q GNU_RELRO <<< "$headers" || check_failed "$name: no RELRO"
  grep -q ' __stack_chk_fail' <<< "$symbols" || check_failed "$name: no stack protector"
  # The C library calls are the library's: the program makes none that
  # has a fortified form (lintian names any unfortified one).
  [[ $name != *libstagekit2* ]] || grep -q -E ' __[a-z_]+_chk@' <<< "$symbols" || check_failed "$name: no fortified calls"
  echo "$name: $(sed -n 's/.*(\(FLAGS[_1]*\)) *\(Flags: \)*\(.*\)/\1 \3;/p' <<< "$dynamic" | paste -sd ' ')" \
    "$(grep -o GNU_RELRO <<< "$headers");$(grep -o ' __stack_chk_fail' <<< "$symbols" | head -1);" \
    "fortified:$(grep -o -E ' __[a-z_]+_chk@' <<< "$symbols" | sort -u | sed 's/@$//' | paste -sd '')"
done
readelf -h "$work/unpacked/usr/games/tanglor3" | grep -q 'Type: *DYN' &&
  readelf -d "$work/unpacked/usr/games/tanglor3" | grep -q 'FLAGS_1.*PIE' || check_failed "the program is no PIE"
dpkg-deb -f "$deb" Depends | grep -q '\bfonts-dejavu-core\b' || check_failed "the package does not depend on fonts-dejavu-core"
links=$(dpkg-deb -c "$deb" | grep -c -E '^l.* \./usr/share/tanglor3/fonts/DejaVu[A-Za-z-]+\.ttf -> \.\./\.\./fonts/truetype/dejavu/' || true)
[ "$links" = 3 ] || check_failed "the package holds $links of its 3 DejaVu fonts as links to fonts-dejavu-core's"
lintian --display-info --fail-on error "$deb" > "$work/lintian.txt" 2>&1 || check_failed "lintian reports errors on the package"
grep -v 'root privileges' "$work/lintian.txt" || echo "lintian: no tag"
! grep -E 'hardening-|duplicate-font-file' "$work/lintian.txt" || check_failed "lintian's hardening or font tags"

source "$here/tests/extra/lib/golden.sh"
check_screen installed-menu-screen "$work/menu.png" "the installed game's menu for a new player" \
  mask 440,280,150,150 "The Quest's gloam pulses, the one entry a new player can start" || failed=1
golden_updating && exit 0
[ $failed -eq 0 ] || exit 1
echo "12 passed, 0 failed"
