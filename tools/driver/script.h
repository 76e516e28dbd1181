// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>

namespace driver {

// Why a line of the script cannot be run: a syntax error, or a command that
// failed (a picture that cannot be written).
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct LineError {
    int line;  // 1-based, blank and comment lines included
    std::string message;
};

// Runs the script read from `input`, one command a line, writing what the
// commands report to `output`. Blank lines and lines whose first non-blank
// character is '#' are skipped. Stops at the first line that cannot be run
// and returns its error; nothing after it runs.
std::optional<LineError> runScript(std::istream& input, std::ostream& output);

}  // namespace driver
