# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Velunor developers
# Joins the page's script files (PARTS, in their order) into OUTPUT: one
# function in strict mode, each file's text as it is, under its name.
# Usage: cmake -DOUTPUT=page.js "-DPARTS=a.js;b.js" -P join_script.cmake
set(text "// The page's script, joined from src/web/page/ by the build.\n'use strict';\n")
string(APPEND text "// (Written without destructuring in loops: emscripten 3.1's minifier drops it.)\n\n")
string(APPEND text "(function () {\n")
foreach(part IN LISTS PARTS)
  file(READ ${part} content)
  get_filename_component(name ${part} NAME)
  string(APPEND text "\n// ---- page/${name}\n\n${content}")
endforeach()
string(APPEND text "})();\n")
file(WRITE ${OUTPUT}.new "${text}")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
