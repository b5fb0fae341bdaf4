# sk_suite_tests(TARGET PREFIX TIMEOUT): one CTest test per test suite of the
# GoogleTest program TARGET, "<PREFIX>.<Suite>", running the suite's tests in
# one process (--gtest_filter=<Suite>.*) within TIMEOUT seconds. The suites are listed from the program after each build, as
# gtest_discover_tests lists tests. Suites whose names match SK_FIRST_SUITES
# (a regular expression) start before the others, a CTest test for each of
# their tests ("<PREFIX>.<Suite>.<Test>").
#
# A process per suite, not per test: a sanitizer build takes about a second
# of processor time to start a test program (its libraries mapped and
# relocated, the sanitizer's set-up, the leak check at exit), more than most
# tests take to run. Tests of one suite share the process, as they were
# written to; suites stay apart.
function(sk_suite_tests target prefix timeout)
  set(listed "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -D "PROGRAM=$<TARGET_FILE:${target}>" -D "OUT=${listed}" -D "PREFIX=${prefix}"
            -D "TIMEOUT=${timeout}" -D "FIRST=${SK_FIRST_SUITES}"
            -P "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/ListSuites.cmake"
    BYPRODUCTS "${listed}"
    VERBATIM)
  set(include "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_include.cmake")
  file(WRITE "${include}"
    "if(EXISTS \"${listed}\")\n  include(\"${listed}\")\nelse()\n"
    "  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include}")
endfunction()
