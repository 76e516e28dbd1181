// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include "record/output_file.h"

namespace velunor::record {

// velunor-record's whole run, from the command line (argv[0] the program's
// name) to the exit status it returns, writing through `calls` (the
// system's, or a test's). Interrupted by SIGINT, SIGTERM or SIGHUP, it
// leaves nothing of the GIF and ends the process as that signal would have.
int runRecorder(int argc, char** argv, const FileCalls& calls);

}  // namespace velunor::record
