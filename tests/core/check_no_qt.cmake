# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Velunor developers
# Fails when a file under SOURCES includes a Qt header (<Q...>, <Qt...>, or
# the same in quotes) or when LINKS, the libraries of velunor_core separated
# by '|', names anything of Qt.
#   cmake -DSOURCES=DIR -DLINKS=A|B -P check_no_qt.cmake
if(NOT IS_DIRECTORY "${SOURCES}")
  message(FATAL_ERROR "no such folder: ${SOURCES}")
endif()

set(problems "")
file(GLOB_RECURSE files LIST_DIRECTORIES false "${SOURCES}/*")
list(SORT files)
foreach(file IN LISTS files)
  file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]Q")
  if(includes)
    file(RELATIVE_PATH name "${SOURCES}" "${file}")
    list(GET includes 0 first)
    string(STRIP "${first}" first)
    string(APPEND problems "${name} includes a Qt header: ${first}\n")
  endif()
endforeach()

string(REPLACE "|" ";" links "${LINKS}")
foreach(link IN LISTS links)
  if(link MATCHES "Qt")
    string(APPEND problems "velunor_core links ${link}\n")
  endif()
endforeach()

list(LENGTH files count)
if(problems)
  message(FATAL_ERROR "The core must not use Qt:\n${problems}")
endif()
message(STATUS "${count} files without a Qt include; velunor_core links no Qt")
