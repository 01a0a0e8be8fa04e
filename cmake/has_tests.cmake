# cmake -DPROGRAM=<test program> -P has_tests.cmake
# Fails unless the GoogleTest program lists at least one test.
execute_process(COMMAND ${PROGRAM} --gtest_list_tests
  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${status}):\n${listing}${errors}")
endif()
# A suite's name starts a line; its tests follow, indented.
string(REGEX MATCHALL "\n  [^ \n]+" tests "\n${listing}")
list(LENGTH tests count)
if(count EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} has no tests")
endif()
message(STATUS "${PROGRAM}: ${count} tests")
