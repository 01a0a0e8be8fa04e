# cmake -DVALGRIND=<valgrind> -DSUPPRESSIONS=<file> -DPROGRAM=<program> -DINPUT=<text>
#       -P valgrind_test.cmake
# Runs the program under valgrind with the text as its standard input; fails on any invalid
# access and on any memory not released, reachable or not.
file(WRITE valgrind_input.txt "${INPUT}\n")
execute_process(
  COMMAND ${VALGRIND} -q --error-exitcode=1 --leak-check=full --show-leak-kinds=all
    --errors-for-leak-kinds=all --suppressions=${SUPPRESSIONS} ${PROGRAM}
  INPUT_FILE valgrind_input.txt OUTPUT_QUIET ERROR_VARIABLE report RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "valgrind (status ${status}):\n${report}")
endif()
