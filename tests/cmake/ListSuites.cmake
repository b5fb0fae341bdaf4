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
# A test of CTest: NAME runs the program's tests that FILTER names.
macro(add_one name filter)
  string(APPEND script "add_test([==[${name}]==] [==[${PROGRAM}]==] [==[--gtest_filter=${filter}]==])\n")
  string(APPEND script "set_tests_properties([==[${name}]==] PROPERTIES TIMEOUT ${TIMEOUT})\n")
endmacro()
set(suite "")
set(first_suite FALSE)
foreach(line IN LISTS lines)
  # A suite's line: "Suite." or "Prefix/Suite.  # TypeParam = ...".
  if(line MATCHES "^([^ #][^ ]*)\\.( *#.*)?$")
    set(suite "${CMAKE_MATCH_1}")
    set(name "${PREFIX}.${suite}")
    set(first_suite FALSE)
    if(FIRST AND name MATCHES "${FIRST}")
      set(first_suite TRUE)
    else()
      add_one("${name}" "${suite}.*")
    endif()
  # A first suite's tests are a CTest test each: each of them runs the game
  # for minutes of real time, so each gets the whole time limit and they run
  # side by side; they start before the others.
  elseif(first_suite AND line MATCHES "^  ([^ #]+)")
    set(name "${PREFIX}.${suite}.${CMAKE_MATCH_1}")
    add_one("${name}" "${suite}.${CMAKE_MATCH_1}")
    string(APPEND script "set_tests_properties([==[${name}]==] PROPERTIES COST 10000)\n")
  endif()
endforeach()
file(WRITE "${OUT}" "${script}")
