// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
// The command line, read before anything needs a display: --help and
// --version, the few options of Qt's that are let through to Qt, and an
// error for anything else. The help's language follows the locale.
#include <gtest/gtest.h>

#include "app/command_line.h"

#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

namespace {

using velunor::CommandLine;
using velunor::Language;
using Action = CommandLine::Action;

struct Arguments {
    std::vector<const char*> arguments;
    Action action;
    const char* error = "";   // the error line expected, for Action::Error
    bool fullScreen = false;  // --full-screen read
};

void PrintTo(const Arguments& line, std::ostream* out)
{
    *out << '[';
    for (const char* argument : line.arguments)
        *out << ' ' << argument;
    *out << " ]";
}

class ParseCommandLine : public testing::TestWithParam<Arguments> {};

TEST_P(ParseCommandLine, Reads)
{
    const Arguments& line = GetParam();
    const CommandLine command = velunor::parseCommandLine(line.arguments);
    EXPECT_EQ(command.action, line.action);
    EXPECT_EQ(command.error, line.error);
    EXPECT_EQ(command.fullScreen, line.fullScreen);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ParseCommandLine,
    testing::Values(
        Arguments{{}, Action::Run},
        Arguments{{"--help"}, Action::Help},
        Arguments{{"-h"}, Action::Help},
        Arguments{{"--version"}, Action::Version},
        // The first of them counts.
        Arguments{{"--version", "--help"}, Action::Version},
        Arguments{{"-h", "--version"}, Action::Help},
        // Qt's options with their values are Qt's business.
        Arguments{{"-platform", "xcb", "-style", "Fusion", "--platformtheme", "gtk3", "-reverse"}, Action::Run},
        Arguments{{"--full-screen"}, Action::Run, "", true},
        Arguments{{"-style", "Fusion", "--full-screen", "--full-screen"}, Action::Run, "", true},
        Arguments{{"--full-screen", "--help"}, Action::Help, "", true},
        Arguments{{"-full-screen"}, Action::Error, "unknown option '-full-screen'"},
        Arguments{{"--full-screen=1"}, Action::Error, "unknown option '--full-screen=1'"},
        Arguments{{"-style=Windows", "--display", ":1", "-session", "1234_5", "--version"}, Action::Version},
        // Anything else is an error, also beside --help.
        Arguments{{"--bogus"}, Action::Error, "unknown option '--bogus'"},
        Arguments{{"--help", "-x"}, Action::Error, "unknown option '-x'"},
        Arguments{{"--version=2"}, Action::Error, "unknown option '--version=2'"},
        Arguments{{"-style="}, Action::Error, "unknown option '-style='"},
        Arguments{{"-qwindowtitle", "x"}, Action::Error, "unknown option '-qwindowtitle'"},
        Arguments{{"-platform"}, Action::Error, "option '-platform' needs a value"},
        Arguments{{"scene.txt"}, Action::Error, "unexpected argument 'scene.txt'"},
        Arguments{{"-"}, Action::Error, "unexpected argument '-'"},
        Arguments{{"--", "--help"}, Action::Error, "unexpected argument '--'"},
        Arguments{{""}, Action::Error, "unexpected argument ''"}));

struct Locale {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    Language language;
};

TEST(MessageLanguage, FollowsTheFirstLocaleVariableThatIsSet)
{
    const Locale cases[] = {
        {nullptr, nullptr, nullptr, Language::English},
        {nullptr, nullptr, "cs_CZ.UTF-8", Language::Czech},
        {nullptr, nullptr, "cs", Language::Czech},
        {nullptr, nullptr, "en_GB.UTF-8", Language::English},
        {nullptr, "cs_CZ.UTF-8", "en_US.UTF-8", Language::Czech},
        {"C", "cs_CZ.UTF-8", "cs_CZ.UTF-8", Language::English},
        {"cs_CZ", "en_US", nullptr, Language::Czech},
        // An empty variable counts as unset.
        {"", "", "cs_CZ.UTF-8", Language::Czech},
        {"", "sk_SK", "cs_CZ", Language::English},
        {nullptr, nullptr, "csb_PL", Language::Czech},  // begins with "cs"
    };
    for (const Locale& locale : cases)
        EXPECT_EQ(velunor::messageLanguage(locale.lcAll, locale.lcMessages, locale.lang), locale.language)
            << (locale.lcAll ? locale.lcAll : "unset") << ", " << (locale.lcMessages ? locale.lcMessages : "unset")
            << ", " << (locale.lang ? locale.lang : "unset");
}

// Both help texts name every option, key and variable the program knows.
TEST(Usage, NamesOptionsKeysAndVariablesInBothLanguages)
{
    for (const Language language : {Language::Czech, Language::English}) {
        const std::string text = velunor::usage(language);
        for (const char* word : {"--help", "--version", "-platform", "-style", "Page Up", "Page Down", "Home", "End",
                                 "Tab", "Alt+F4", "--full-screen", "F11", "Escape", "Shift+K", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI",
                                 "QT_SCALE_FACTOR_ROUNDING_POLICY", "QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "LANG"})
            EXPECT_NE(text.find(word), std::string::npos) << word;
    }
    EXPECT_EQ(velunor::usage(Language::Czech).rfind("Použití: velunor", 0), 0u);
    EXPECT_EQ(velunor::usage(Language::English).rfind("Usage: velunor", 0), 0u);
}

}  // namespace
