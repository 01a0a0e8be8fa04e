# cmake -DNM=<nm> -DOBJECTS=<object files> -DSOURCE=<file name> -DTABLE=<symbol>
#       -P shares_no_code.cmake
# Of the object files, takes the one compiled from SOURCE and fails unless it defines TABLE
# (demangled), and fails if it defines code that other files can reach (an inline function or a
# template instantiated there, which the linker may keep for the whole program) or code that runs
# at start-up. Data is fine: constants that headers share are the same in every file, and
# instrumentation adds data of its own.
set(object "")
foreach(candidate IN LISTS OBJECTS)
  get_filename_component(name ${candidate} NAME)
  if(name MATCHES "^${SOURCE}\\.(o|obj)$")
    set(object ${candidate})
  endif()
endforeach()
if(NOT object)
  message(FATAL_ERROR "no object file compiled from ${SOURCE} among: ${OBJECTS}")
endif()
execute_process(COMMAND ${NM} --defined-only --demangle ${object}
  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NM} failed (${status}): ${errors}")
endif()
# Each line: address, the symbol's type letter (capital where other files can see it), name.
string(REGEX REPLACE "\n$" "" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(found FALSE)
set(wrong "")
foreach(line IN LISTS lines)
  if(NOT line MATCHES "^[0-9a-fA-F]* *([A-Za-z]) (.*)$")
    continue()
  endif()
  set(type ${CMAKE_MATCH_1})
  set(symbol ${CMAKE_MATCH_2})
  if(symbol STREQUAL TABLE)
    set(found TRUE)
  elseif(type MATCHES "^[TWi]$")
    string(APPEND wrong "\n  ${line}   (code that other files can reach)")
  elseif(symbol MATCHES "^_GLOBAL__sub_I")
    string(APPEND wrong "\n  ${line}   (code that runs at start-up, on every processor)")
  endif()
endforeach()
if(wrong)
  message(FATAL_ERROR "${SOURCE} defines code that it must not:${wrong}")
endif()
if(NOT found)
  message(FATAL_ERROR "${SOURCE} does not define ${TABLE}; nm gave:\n${listing}")
endif()
message(STATUS "${SOURCE} shares no code, and defines ${TABLE}")
