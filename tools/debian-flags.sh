# Sourced by what configures a Release build (tools/release-build.sh,
# tools/make-package.sh, test.sh): the players' build and the Debian package
# are one build, with Debian's build flags (dpkg-buildflags, every hardening
# feature on: bindnow, -z now, is not on by default), so the package can be
# packed from the build the tests proved.
#
# debian_flags: the CMake options that give a build those flags. CMake reads
# CFLAGS, CXXFLAGS and LDFLAGS from the environment only on a first
# configure, and CPPFLAGS never (-D_FORTIFY_SOURCE is there): they are given
# as CMake's own flags, the preprocessor's joined to both compilers'. Two
# words are left out: -g (the package strips its files, and debug
# information costs a third more compile time in a build nobody debugs) and
# -ffile-prefix-map (it names the tree's absolute path, so a clone elsewhere
# could not reuse an object from the compiler cache; without -g it maps only
# __FILE__). Empty where dpkg-buildflags is missing (not a Debian system).
# has_debian_flags BUILD: whether the folder is configured with them.
debian_flags=()
if command -v dpkg-buildflags > /dev/null; then
  debian_flag() {
    DEB_BUILD_MAINT_OPTIONS=${DEB_BUILD_MAINT_OPTIONS:-hardening=+all} dpkg-buildflags --get "$1" |
      awk '{ for (i = 1; i <= NF; i++) if ($i != "-g" && $i !~ /^-ffile-prefix-map=/) o = o (o == "" ? "" : " ") $i
             print o }'
  }
  debian_flags=(
    "-DCMAKE_C_FLAGS=$(debian_flag CPPFLAGS) $(debian_flag CFLAGS)"
    "-DCMAKE_CXX_FLAGS=$(debian_flag CPPFLAGS) $(debian_flag CXXFLAGS)"
    "-DCMAKE_EXE_LINKER_FLAGS=$(debian_flag LDFLAGS)"
    "-DCMAKE_SHARED_LINKER_FLAGS=$(debian_flag LDFLAGS)"
  )
  unset -f debian_flag
fi
has_debian_flags() {
  local option name
  for option in "${debian_flags[@]}"; do
    name=${option#-D}
    name=${name%%=*}
    grep -q -x -F "$name:STRING=${option#*=}" "$1/CMakeCache.txt" 2> /dev/null || return 1
  done
}
