# What `cmake --install` puts where, and the packages made of it: a ZIP for Windows, a .deb and a
# .tar.gz for Linux, named with the version. Each holds the program, README.md and LICENSE, and
# the pages of docs/ that the README links to, beside it as in the repository, so that every link
# of the packaged README leads to a file in the package. On Linux, the manual page and Debian's
# copyright and changelog files come too (cmake/debian_documents.cmake writes them).
# `cmake --build <folder> --target package` (or `cpack` in the folder) makes the packages there.
if(WIN32)
  # Everything side by side at the top of the ZIP's folder, where a user double-clicks the .exe.
  set(program_folder .)
  set(documents_folder .)
else()
  set(program_folder ${CMAKE_INSTALL_BINDIR})
  set(documents_folder ${CMAKE_INSTALL_DOCDIR})
endif()
install(TARGETS wielomiany RUNTIME DESTINATION ${program_folder})
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE
  DESTINATION ${documents_folder})
file(GLOB pages CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/*.md ${PROJECT_SOURCE_DIR}/docs/*.png)
install(FILES ${pages} DESTINATION ${documents_folder}/docs)

# Who answers for the packages. The project has no mail address of its own yet: this one, in a
# domain reserved for examples, says so, in the form that Debian's tools expect.
set(WIELOMIANY_CONTACT "the wielomiany authors <wielomiany@users.noreply.example>")

if(NOT WIN32)
  # Written when CMake configures, so that an install after building the program alone finds
  # them; a change to their sources configures again at the next build.
  find_program(WIELOMIANY_GZIP gzip REQUIRED)
  set(debian_documents ${CMAKE_CURRENT_BINARY_DIR}/debian_documents)
  set(sources ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/CHANGELOG.md
    ${PROJECT_SOURCE_DIR}/docs/${PROJECT_NAME}.1 ${PROJECT_SOURCE_DIR}/cmake/debian_documents.cmake)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${sources})
  file(MAKE_DIRECTORY ${debian_documents})
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR} -DOUT=${debian_documents}
      -DNAME=${PROJECT_NAME} "-DCONTACT=${WIELOMIANY_CONTACT}" -DGZIP=${WIELOMIANY_GZIP}
      -P ${PROJECT_SOURCE_DIR}/cmake/debian_documents.cmake
    RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "The copyright, the changelog or the manual page could not be written")
  endif()
  install(FILES ${debian_documents}/copyright ${debian_documents}/changelog.gz
    DESTINATION ${documents_folder})
  install(FILES ${debian_documents}/${PROJECT_NAME}.1.gz
    DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VENDOR "the wielomiany authors")
set(CPACK_PACKAGE_CONTACT ${WIELOMIANY_CONTACT})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${PROJECT_DESCRIPTION})
# Lines within 80 characters, as Debian wants them.
set(CPACK_PACKAGE_DESCRIPTION [=[
A console program that asks, in Polish, for two polynomials in one variable,
term by term (each term's exponent, then its coefficient), and prints A, B,
their sum A+B and their product A*B. Coefficients and exponents are 32-bit
integers, and sums and products wrap around modulo 2^32. Bad input is
reported and asked for again. It stays fast when a script pipes a million
terms into it.]=])
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
if(WIN32)
  set(CPACK_GENERATOR ZIP)  # named wielomiany-<version>-win64.zip
else()
  set(CPACK_GENERATOR TGZ DEB)
  set(CPACK_SYSTEM_NAME ${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR})
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # wielomiany_<version>_<architecture>.deb
  set(CPACK_DEBIAN_PACKAGE_SECTION math)
  # The C library's version that the program needs, found by dpkg-shlibdeps (dpkg-dev) where it
  # is installed; the C++ runtime is linked in.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()
if(CMAKE_CROSSCOMPILING AND CMAKE_SYSTEM_NAME STREQUAL "Linux" AND
   CMAKE_SYSTEM_PROCESSOR STREQUAL "aarch64")
  # wielomiany_<version>_arm64.deb. dpkg-shlibdeps would look for the arm64 C library among this
  # machine's packages, where it is not: the version comes from the program itself instead, when
  # CPack runs (cmake/deb_libc_depends.cmake).
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE arm64)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
  set(CPACK_WIELOMIANY_OBJDUMP ${CMAKE_OBJDUMP})
  set(CPACK_WIELOMIANY_PROGRAM ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/wielomiany)
  set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/deb_libc_depends.cmake)
endif()
include(CPack)
