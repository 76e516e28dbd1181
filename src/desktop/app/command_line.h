// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include "core/texts/texts.h"

#include <cstdio>
#include <optional>
#include <span>
#include <string>

// The program's command line, read before anything needs a display.
namespace velunor {

// What is wrong with a command line: a message of the table of texts
// (UnknownOption, OptionNeedsValue...) and the values it fills in.
struct CommandLineError {
    Message message = Message::UnknownOption;
    std::string value{};   // %s, or %1$s
    std::string second{};  // %2$s
};

// The error in `language`, in one line without a newline.
std::string describe(const CommandLineError& error, Language language);

struct CommandLine {
    enum class Action { Run, Help, Version, Error };
    Action action = Action::Run;
    CommandLineError error{};            // for Error: what is wrong
    bool fullScreen = false;             // --full-screen: the main window opens in full screen
    std::optional<Language> language{};  // --lang: the language, over the saved one and the locale's; for
                                         // Error, a valid --lang anywhere on the line, so that the error
                                         // speaks the language asked for
};

// Reads the arguments after the program's name. --help (or -h) and
// --version ask for the usage or the version; the first of them counts.
// --full-screen opens the main window in full screen; --lang CODE (or
// --lang=CODE) chooses the language, cs, en, sk, de or uk. A few
// of Qt's own options, which Qt takes out of the arguments as it starts, are
// let through: -platform, -platformtheme, -style, -display and -session with
// their value, and -reverse (each also with two dashes, -style also as
// -style=NAME). Anything else is an error.
CommandLine parseCommandLine(std::span<const char* const> arguments);

// The usage: options, keys and the environment variables the program reads
// (the table of texts' Usage).
std::string usage(Language language);

// The version, as the build names it (CMake's project version).
const char* programVersion();

// Handles the command line in main() before the application starts: prints
// the usage or the version to `out` (exit status 0, or 1 when it cannot be
// written) or one line "PROGRAM: ERROR" to `errors` (exit status 2), words
// in the language the program would start in (startingLanguage), and
// returns the exit status; returns nothing when the program is to run, and
// then puts the command line in `run` if given.
std::optional<int> handleCommandLine(int argc, const char* const* argv, const char* program, CommandLine* run = nullptr,
                                     std::FILE* out = stdout, std::FILE* errors = stderr);

}  // namespace velunor
