# Run by CPack once it has staged the install tree, before it makes the
# Debian package: the command moves from the programs' folder to games/,
# where Debian keeps games. The program finds its library and content from
# its own folder, which is one level below the prefix either way.
set(usr "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(NOT CPACK_TANGLOR3_BINDIR STREQUAL "games")
  file(MAKE_DIRECTORY "${usr}/games")
  file(RENAME "${usr}/${CPACK_TANGLOR3_BINDIR}/${CPACK_PACKAGE_NAME}" "${usr}/games/${CPACK_PACKAGE_NAME}")
  # The command was all the folder held.
  file(GLOB left "${usr}/${CPACK_TANGLOR3_BINDIR}/*")
  if(NOT left)
    file(REMOVE_RECURSE "${usr}/${CPACK_TANGLOR3_BINDIR}")
  endif()
endif()
