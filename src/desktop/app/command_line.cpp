// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "app/command_line.h"

#include "app/language_setting.h"
#include "core/texts/language_choice.h"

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
// -reverse takes no value, so it is skipped as a single argument.
constexpr std::array QtOptionsAlone{"reverse"sv};

// The language of the last valid --lang on the line, wherever it stands:
// an error before it or in another option still speaks that language.
std::optional<Language> languageAskedFor(std::span<const char* const> arguments)
{
    std::optional<Language> asked;
    // This scans the whole line on its own, apart from the parse. A later valid code replaces an
    // earlier one, and an unknown code keeps the earlier one: "--lang de --lang xx" gives de. A
    // trailing bare "--lang" is ignored.
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        std::optional<Language> language;
        if (argument == "--lang" && i + 1 < arguments.size())
            language = languageOfCode(arguments[++i]);
        else if (argument.starts_with("--lang="))
            language = languageOfCode(argument.substr(7));
        if (language)
            asked = language;
    }
    return asked;
}

// Writes `text` to `stream`; false when it could not be written whole.
bool write(std::FILE* stream, std::string_view text)
{
    // The flush makes a failure still held in the buffer count, such as a closed or full output.
    return std::fwrite(text.data(), 1, text.size(), stream) == text.size() && std::fflush(stream) == 0;
}

}  // namespace

CommandLine parseCommandLine(std::span<const char* const> arguments)
{
    CommandLine result;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        // The error starts from a fresh CommandLine, so any help, version or full-screen request
        // already read is dropped. Its language comes from the whole line, so "--bogus --lang de"
        // reports in de.
        const auto error = [&](Message message, std::string_view value, std::string second = {}) {
            return CommandLine{CommandLine::Action::Error,
                               {message, std::string(value), std::move(second)},
                               false,
                               languageAskedFor(arguments)};
        };
        // The action changes only while it is still Run, so the first request wins: "--version
        // --help" gives Version. Parsing then goes on, so a later bad argument still turns the
        // result into an error.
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
                // A bare "--lang" as the last argument has no code to read. The error lists the
                // valid codes.
                if (i + 1 == arguments.size())
                    return error(Message::LanguageNeedsValue, languageCodes());
                code = arguments[++i];
            } else {
                code = argument.substr(7);
            }
            result.language = languageOfCode(code);
            if (!result.language)
                return error(Message::UnknownLanguage, code, languageCodes());
            continue;
        }
        // Plain words, a lone "-" and "--" are not options.
        if (!argument.starts_with('-') || argument == "-" || argument == "--")
            return error(Message::UnexpectedArgument, argument);
        // Qt reads its options with one dash or two.
        std::string_view name = argument.substr(argument.starts_with("--") ? 2 : 1);
        // "-style=fusion" passes. "-style=" with nothing after it has size 6 and falls through to
        // UnknownOption.
        if (name.starts_with("style=") && name.size() > 6)
            continue;
        if (std::ranges::find(QtOptionsAlone, name) != QtOptionsAlone.end())
            continue;
        if (std::ranges::find(QtOptionsWithValue, name) != QtOptionsWithValue.end()) {
            if (i + 1 == arguments.size())
                return error(Message::OptionNeedsValue, argument);
            // The next argument is taken as the value whatever it is, even "--help".
            ++i;
            continue;
        }
        return error(Message::UnknownOption, argument);
    }
    return result;
}

std::string describe(const CommandLineError& error, Language language)
{
    return text(language, error.message, {error.value, error.second});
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
    // subspan(1) drops the program's name.
    const CommandLine command = parseCommandLine(std::span(argv, static_cast<std::size_t>(argc)).subspan(1));
    if (command.action == CommandLine::Action::Run) {
        if (run)
            *run = command;
        return std::nullopt;
    }
    // The language is worked out only when something will be printed. A run leaves that choice to
    // main().
    const Language language = startingLanguage(command.language);
    if (command.action == CommandLine::Action::Error) {
        const std::string line =
            text(language, Message::CommandLineError, {program, describe(command.error, language)}) + '\n';
        std::fputs(line.c_str(), errors);
        // Exit status 2 marks a bad command line, apart from 1 for an output that could not be
        // written.
        return 2;
    }
    const std::string output = command.action == CommandLine::Action::Help
                                   ? usage(language)
                                   : std::string(program) + ' ' + programVersion() + '\n';
    if (write(out, output))
        return 0;
    // The failure is reported on `errors`, since `out` could not take the text.
    std::fprintf(errors, "%s: %s\n", program, text(language, Message::CannotWriteStandardOutput).data());
    return 1;
}

}  // namespace velunor
