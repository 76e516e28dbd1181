// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "app/command_line.h"

#include "app/language_setting.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace velunor {
namespace {

using namespace std::string_view_literals;

// Qt's options that the program lets through to Qt, which takes them out of
// the arguments as it starts. Those that take a value take the next argument.
constexpr std::array QtOptionsWithValue{"platform"sv, "platformtheme"sv, "style"sv, "display"sv, "session"sv};
constexpr std::array QtOptionsAlone{"reverse"sv};

// "cs, en, sk or de".
std::string languageCodes()
{
    std::string codes;
    for (std::size_t i = 0; i < Languages.size(); ++i)
        codes += std::string(i == 0                      ? ""
                             : i + 1 == Languages.size() ? " or "
                                                         : ", ") +
                 std::string(languageCode(Languages[i]));
    return codes;
}

// Writes `text` to `stream`; false when it could not be written whole.
bool write(std::FILE* stream, std::string_view text)
{
    return std::fwrite(text.data(), 1, text.size(), stream) == text.size() && std::fflush(stream) == 0;
}

}  // namespace

CommandLine parseCommandLine(std::span<const char* const> arguments)
{
    CommandLine result;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        const auto error = [&](std::string text) { return CommandLine{CommandLine::Action::Error, std::move(text)}; };
        if (argument == "--help" || argument == "-h" || argument == "--version") {
            if (result.action == CommandLine::Action::Run)
                result.action = argument == "--version" ? CommandLine::Action::Version : CommandLine::Action::Help;
            continue;
        }
        if (argument == "--full-screen") {
            result.fullScreen = true;
            continue;
        }
        if (argument == "--lang" || argument.starts_with("--lang=")) {
            std::string_view code;
            if (argument == "--lang") {
                if (i + 1 == arguments.size())
                    return error("option '--lang' needs a value: " + languageCodes());
                code = arguments[++i];
            } else {
                code = argument.substr(7);
            }
            result.language = languageOfCode(code);
            if (!result.language)
                return error("unknown language '" + std::string(code) + "' for --lang: expected " + languageCodes());
            continue;
        }
        if (!argument.starts_with('-') || argument == "-" || argument == "--")
            return error("unexpected argument '" + std::string(argument) + "'");
        // Qt reads its options with one dash or two.
        std::string_view name = argument.substr(argument.starts_with("--") ? 2 : 1);
        if (name.starts_with("style=") && name.size() > 6)
            continue;
        if (std::ranges::find(QtOptionsAlone, name) != QtOptionsAlone.end())
            continue;
        if (std::ranges::find(QtOptionsWithValue, name) != QtOptionsWithValue.end()) {
            if (i + 1 == arguments.size())
                return error("option '" + std::string(argument) + "' needs a value");
            ++i;
            continue;
        }
        return error("unknown option '" + std::string(argument) + "'");
    }
    return result;
}

std::string usage(Language language)
{
    return std::string(text(language, Message::Usage));
}

const char* programVersion()
{
    return VELUNOR_VERSION;
}

std::optional<int> handleCommandLine(int argc, const char* const* argv, const char* program, CommandLine* run,
                                     std::FILE* out, std::FILE* errors)
{
    const CommandLine command = parseCommandLine(std::span(argv, static_cast<std::size_t>(argc)).subspan(1));
    std::string output;
    switch (command.action) {
    case CommandLine::Action::Run:
        if (run)
            *run = command;
        return std::nullopt;
    case CommandLine::Action::Error:
        std::fprintf(errors, "%s: %s (see '%s --help')\n", program, command.error.c_str(), program);
        return 2;
    case CommandLine::Action::Help: output = usage(startingLanguage(command.language)); break;
    case CommandLine::Action::Version: output = std::string(program) + ' ' + programVersion() + '\n'; break;
    }
    if (write(out, output))
        return 0;
    std::fprintf(errors, "%s: cannot write to standard output\n", program);
    return 1;
}

}  // namespace velunor
