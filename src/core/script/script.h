// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include "core/script/script_table.h"

#include <cstdint>
#include <exception>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace velunor::driver {

// Why a line of the script cannot be run: a syntax error, or a command that
// failed (a picture or the scene report that cannot be written). The message
// is kept whole, whatever bytes it holds.
class ScriptError : public std::exception {
public:
    explicit ScriptError(std::string message) : message_(std::move(message)) {}
    const std::string& message() const { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

// Scripts may run to billions of lines.
using LineNumber = std::int64_t;

struct LineError {
    LineNumber line;  // 1-based, blank and comment lines included
    std::string message;
};

// One line of a script, parsed: the command it names and its arguments.
struct ParsedLine {
    const ScriptCommand* command;
    Arguments arguments;
};

// Parses one line (without its line break). Blank lines and lines whose first
// non-blank character is '#' give nothing; a line that cannot be run throws
// ScriptError.
std::optional<ParsedLine> parseLine(std::string_view line);

// Runs a parsed line against `host`: its request, as many times as it asks,
// or its report, written to `output`; then the host settles. The loop is the
// same for every host; a line that cannot run throws ScriptError.
void runLine(const ParsedLine& line, ScriptHost& host, std::ostream& output);

// Runs the script read from `input` against `host`, one command a line,
// writing what the commands report to `output`; `firstLine` is the number of
// the first line read. Stops at the first line that cannot be run and returns
// its error; nothing after it runs.
std::optional<LineError> runScript(std::istream& input, std::ostream& output, ScriptHost& host,
                                   LineNumber firstLine = 1);

}  // namespace velunor::driver
