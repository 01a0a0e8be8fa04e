# Run by CPack for each package of a cross build for arm64 Linux: for the .deb, the C library that
# the program needs, "libc6 (>= 2.N)", where GLIBC_2.N is the newest of the C library's symbol
# versions that the program refers to; the loader refuses a C library without it, and the C
# library keeps every version it has had. The program needs no other library (the C++ runtime is
# linked in); anything else fails the package rather than going unsaid.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
execute_process(COMMAND ${CPACK_WIELOMIANY_OBJDUMP} -p ${CPACK_WIELOMIANY_PROGRAM}
  OUTPUT_VARIABLE headers RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${CPACK_WIELOMIANY_OBJDUMP} -p ${CPACK_WIELOMIANY_PROGRAM} failed")
endif()
# The libraries it loads: the C library's own files alone.
string(REGEX MATCHALL "NEEDED +[^\n]+" needed "${headers}")
foreach(library IN LISTS needed)
  string(REGEX REPLACE "NEEDED +" "" library "${library}")
  if(NOT library MATCHES "^(libc\\.so\\.6|libm\\.so\\.6|ld-linux-aarch64\\.so\\.1)$")
    message(FATAL_ERROR "The program needs ${library}, which is not the C library's: the .deb "
      "would not say so.")
  endif()
endforeach()
# The versions it needs, under "Version References": GLIBC_2.17 and the like.
string(REGEX MATCHALL "0x[0-9a-f]+ 0x[0-9a-f]+ [0-9]+ GLIBC_[^\n]+" versions "${headers}")
set(newest "")
foreach(version IN LISTS versions)
  string(REGEX REPLACE ".* GLIBC_" "" version "${version}")
  if(NOT version MATCHES "^2\\.[0-9]+$")
    message(FATAL_ERROR "The program needs the C library's GLIBC_${version}, not a release number.")
  endif()
  if(newest STREQUAL "" OR version VERSION_GREATER newest)
    set(newest ${version})
  endif()
endforeach()
if(newest STREQUAL "")
  message(FATAL_ERROR "No C library version found in ${CPACK_WIELOMIANY_PROGRAM}.")
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6 (>= ${newest})")
