# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Velunor developers
# Fails when a file under SOURCES includes a header of the core
# ("core/NAME.h") that ALLOWED, names separated by '|', does not list.
#   cmake -DSOURCES=DIR -DALLOWED=A.h|B.h -P check_core_includes.cmake
cmake_policy(SET CMP0057 NEW)  # IN_LIST
if(NOT IS_DIRECTORY "${SOURCES}")
  message(FATAL_ERROR "no such folder: ${SOURCES}")
endif()
string(REPLACE "|" ";" allowed "${ALLOWED}")

set(problems "")
file(GLOB_RECURSE files LIST_DIRECTORIES false "${SOURCES}/*")
list(SORT files)
foreach(file IN LISTS files)
  file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]core/")
  foreach(include IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]core/([^>\"]*)[>\"].*$" "\\1" header "${include}")
    if(NOT header IN_LIST allowed)
      file(RELATIVE_PATH name "${SOURCES}" "${file}")
      string(APPEND problems "${name} includes core/${header}\n")
    endif()
  endforeach()
endforeach()

if(problems)
  message(FATAL_ERROR "The controls include of the core only what a control needs:\n${problems}")
endif()
list(LENGTH files count)
message(STATUS "${count} files include of the core only ${ALLOWED}")
