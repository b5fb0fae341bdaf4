# Run by sk_suite_tests after a build (cmake -P): writes OUT, a CTest file with
# one test per suite that PROGRAM lists.
execute_process(COMMAND "${PROGRAM}" --gtest_list_tests
  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE status TIMEOUT 60)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${status}):\n${errors}")
endif()
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(script "")
foreach(line IN LISTS lines)
  # A suite's line: "Suite." or "Prefix/Suite.  # TypeParam = ...".
  if(line MATCHES "^([^ #][^ ]*)\\.( *#.*)?$")
    set(name "${PREFIX}.${CMAKE_MATCH_1}")
    string(APPEND script "add_test([==[${name}]==] [==[${PROGRAM}]==] [==[--gtest_filter=${CMAKE_MATCH_1}.*]==])\n")
    string(APPEND script "set_tests_properties([==[${name}]==] PROPERTIES TIMEOUT ${TIMEOUT})\n")
    if(FIRST AND name MATCHES "${FIRST}")
      string(APPEND script "set_tests_properties([==[${name}]==] PROPERTIES COST 10000)\n")
    endif()
  endif()
endforeach()
file(WRITE "${OUT}" "${script}")
