# cmake -DSOURCE=<repository> -DVERSION=<project version> -P names_the_version.cmake
# The version is written by hand in a few places besides project(): README.md and docs/ (in
# "version 1.0.0" and in the packages' names), the manual page's title line, and the newest
# section of CHANGELOG.md. Fails if any of them names another version.
cmake_minimum_required(VERSION 3.20)
set(wrong "")
set(found 0)
file(GLOB pages ${SOURCE}/README.md ${SOURCE}/docs/*.md)
foreach(page IN LISTS pages)
  file(READ ${page} text)
  string(REGEX MATCHALL "(version |wielomiany[-_])[0-9]+\\.[0-9]+\\.[0-9]+" mentions "${text}")
  foreach(mention IN LISTS mentions)
    string(REGEX REPLACE "^.*[-_ ]([0-9.]+)$" "\\1" named "${mention}")
    math(EXPR found "${found} + 1")
    if(NOT named STREQUAL VERSION)
      string(APPEND wrong "\n  ${page}: ${mention}")
    endif()
  endforeach()
endforeach()
if(found EQUAL 0)
  string(APPEND wrong "\n  README.md and docs/ name no version at all")
endif()

file(STRINGS ${SOURCE}/docs/wielomiany.1 title REGEX "^\\.TH ")
if(NOT title MATCHES "\"wielomiany ${VERSION}\"")
  string(APPEND wrong "\n  docs/wielomiany.1: ${title}")
endif()

file(STRINGS ${SOURCE}/CHANGELOG.md sections REGEX "^## ")
list(GET sections 0 newest)
if(NOT newest MATCHES "^## ${VERSION} ")
  string(APPEND wrong "\n  CHANGELOG.md, its newest section: ${newest}")
endif()

if(wrong)
  message(FATAL_ERROR "the project's version is ${VERSION}, but these name another:${wrong}")
endif()
message(STATUS
  "README.md and docs/ (${found} mentions), the manual page and CHANGELOG.md name ${VERSION}")
