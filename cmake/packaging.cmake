# What `cmake --install` puts where, and the packages made of it: a ZIP for Windows, a .deb and a
# .tar.gz for Linux, each with the program, README.md and LICENSE, named with the version.
# `cmake --build <folder> --target package` (or `cpack` in the folder) makes them there.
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

set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VENDOR "the wielomiany authors")
set(CPACK_PACKAGE_CONTACT "the wielomiany authors")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${PROJECT_DESCRIPTION})
set(CPACK_PACKAGE_DESCRIPTION
  "Asks, in Polish, for two polynomials in one variable term by term and prints A, B, A+B and A*B.")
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
