# Writes the documents that a Debian package carries besides the README, in Debian's formats,
# from the repository's own: `copyright` (machine-readable, from LICENSE), `changelog.gz` (from
# CHANGELOG.md) and the manual page `wielomiany.1.gz` (from docs/wielomiany.1). Debian wants them
# compressed by `gzip -9n`, which stores no name and no time, so that every build gives the same
# bytes.
#   cmake -DSOURCE=<repository> -DOUT=<folder> -DNAME=<package> -DCONTACT=<name and address>
#         -DGZIP=<gzip> -P debian_documents.cmake

cmake_minimum_required(VERSION 3.20)  # for the policies: empty lines stay in lists

# Lines of a file as a list, with any semicolon in them kept as a placeholder.
function(lines_of file out)
  file(READ ${file} text)
  string(REPLACE ";" "<semicolon>" text "${text}")
  string(REGEX REPLACE "\n$" "" text "${text}")
  string(REPLACE "\n" ";" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

function(write_lines file)  # and the lines
  list(JOIN ARGN "\n" text)
  string(REPLACE "<semicolon>" ";" text "${text}")
  file(WRITE ${file} "${text}\n")
endfunction()

function(compress file)
  execute_process(COMMAND ${GZIP} -9n -c ${file} OUTPUT_FILE ${file}.gz RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${GZIP} could not compress ${file}")
  endif()
endfunction()

# copyright: the holder from LICENSE's "Copyright (c)" line, and the permission notice after it,
# which Debian calls the Expat licence (the MIT licence's usual text).
lines_of(${SOURCE}/LICENSE license)
set(holder "")
set(notice "")
foreach(line IN LISTS license)
  if(holder STREQUAL "")
    if(line MATCHES "^Copyright \\(c\\) (.+)$")
      set(holder "${CMAKE_MATCH_1}")
    endif()
  elseif(line STREQUAL "")
    if(notice)  # the empty lines before the notice are left out
      list(APPEND notice " .")
    endif()
  else()
    list(APPEND notice " ${line}")
  endif()
endforeach()
if(holder STREQUAL "" OR notice STREQUAL "")
  message(FATAL_ERROR "LICENSE has no \"Copyright (c)\" line followed by the notice")
endif()
write_lines(${OUT}/copyright
  "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"
  "Upstream-Name: ${NAME}" "" "Files: *" "Copyright: ${holder}" "License: Expat" ${notice})

# changelog: each "## <version> (<yyyy>-<mm>-<dd>)" section of CHANGELOG.md as an entry of
# Debian's changelog, its items ("- ...", continued by indented lines) as the entry's items.
function(day_of_week year month day out)  # Zeller's congruence, in the Gregorian calendar
  if(month LESS 3)
    math(EXPR month "${month} + 12")
    math(EXPR year "${year} - 1")
  endif()
  math(EXPR k "${year} % 100")
  math(EXPR j "${year} / 100")
  math(EXPR h "(${day} + (13 * (${month} + 1)) / 5 + ${k} + ${k} / 4 + ${j} / 4 + 5 * ${j}) % 7")
  set(names Sat Sun Mon Tue Wed Thu Fri)
  list(GET names ${h} name)
  set(${out} ${name} PARENT_SCOPE)
endfunction()

set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
set(heading "^## ([0-9]+\\.[0-9]+\\.[0-9]+) \\(([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])\\)$")
lines_of(${SOURCE}/CHANGELOG.md changes)
set(changelog "")
set(trailer "")
foreach(line IN LISTS changes)
  if(line MATCHES "${heading}")
    set(version ${CMAKE_MATCH_1})
    set(year ${CMAKE_MATCH_2})
    math(EXPR month "${CMAKE_MATCH_3}")  # without its leading zero
    math(EXPR day "${CMAKE_MATCH_4}")
    day_of_week(${year} ${month} ${day} weekday)
    math(EXPR month_index "${month} - 1")
    list(GET months ${month_index} month_name)
    if(day LESS 10)
      set(day "0${day}")
    endif()
    if(trailer)
      list(APPEND changelog "" "${trailer}" "")
    endif()
    list(APPEND changelog "${NAME} (${version}) unstable<semicolon> urgency=medium" "")
    set(trailer " -- ${CONTACT}  ${weekday}, ${day} ${month_name} ${year} 00:00:00 +0000")
  elseif(line MATCHES "^## ")
    message(FATAL_ERROR
      "CHANGELOG.md: a section's heading is not \"## <version> (<yyyy>-<mm>-<dd>)\": ${line}")
  elseif(trailer AND line MATCHES "^- (.*)$")
    list(APPEND changelog "  * ${CMAKE_MATCH_1}")
  elseif(trailer AND line MATCHES "^  +(.*)$")
    list(APPEND changelog "    ${CMAKE_MATCH_1}")
  endif()
endforeach()
if(NOT trailer)
  message(FATAL_ERROR "CHANGELOG.md has no section \"## <version> (<yyyy>-<mm>-<dd>)\"")
endif()
list(APPEND changelog "" "${trailer}")
write_lines(${OUT}/changelog "${changelog}")
compress(${OUT}/changelog)

# The manual page as it is.
configure_file(${SOURCE}/docs/${NAME}.1 ${OUT}/${NAME}.1 COPYONLY)
compress(${OUT}/${NAME}.1)
