// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
// The command line, read before anything needs a display: --help and
// --version, the few options of Qt's that are let through to Qt, and an
// error for anything else; --lang and its bad values.
#include <gtest/gtest.h>

#include "app/command_line.h"
#include "app/language_setting.h"

#include <QString>

#include <cstdio>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using velunor::CommandLine;
using velunor::Language;
using Action = CommandLine::Action;

struct Arguments {
    std::vector<const char*> arguments;
    Action action;
    const char* error = "";                           // the error expected in English, for Action::Error
    bool fullScreen = false;                          // --full-screen read
    std::optional<Language> language = std::nullopt;  // --lang read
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
    if (command.action == Action::Error) {
        EXPECT_EQ(velunor::describe(command.error, Language::English), line.error);
    }
    EXPECT_EQ(command.fullScreen, line.fullScreen);
    EXPECT_EQ(command.language, line.language);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ParseCommandLine,
    testing::Values(
        Arguments{{}, Action::Run}, Arguments{{"--help"}, Action::Help}, Arguments{{"-h"}, Action::Help},
        Arguments{{"--version"}, Action::Version},
        // The first of them counts.
        Arguments{{"--version", "--help"}, Action::Version}, Arguments{{"-h", "--version"}, Action::Help},
        // Qt's options with their values are Qt's business.
        Arguments{{"-platform", "xcb", "-style", "Fusion", "--platformtheme", "gtk3", "-reverse"}, Action::Run},
        Arguments{{"--full-screen"}, Action::Run, "", true},
        Arguments{{"-style", "Fusion", "--full-screen", "--full-screen"}, Action::Run, "", true},
        Arguments{{"--full-screen", "--help"}, Action::Help, "", true},
        Arguments{{"-full-screen"}, Action::Error, "unknown option '-full-screen'"},
        // The language, as a value or after an equals sign; the last one counts.
        Arguments{{"--lang", "de"}, Action::Run, "", false, Language::German},
        Arguments{{"--lang=sk", "--full-screen"}, Action::Run, "", true, Language::Slovak},
        Arguments{{"--lang", "en", "--lang=cs", "--help"}, Action::Help, "", false, Language::Czech},
        Arguments{{"--lang", "uk"}, Action::Run, "", false, Language::Ukrainian},
        Arguments{
            {"--lang", "fr"}, Action::Error, "unknown language 'fr' for --lang: expected one of cs, en, sk, de, uk"},
        Arguments{{"--lang=CS"}, Action::Error, "unknown language 'CS' for --lang: expected one of cs, en, sk, de, uk"},
        Arguments{{"--lang="}, Action::Error, "unknown language '' for --lang: expected one of cs, en, sk, de, uk"},
        Arguments{{"--lang", "de_DE"},
                  Action::Error,
                  "unknown language 'de_DE' for --lang: expected one of cs, en, sk, de, uk"},
        Arguments{{"--lang"}, Action::Error, "option '--lang' needs a value: one of cs, en, sk, de, uk"},
        // An error speaks the language of a valid --lang, before it or after it.
        Arguments{{"--bogus", "--lang", "uk"}, Action::Error, "unknown option '--bogus'", false, Language::Ukrainian},
        Arguments{{"--lang=sk", "--lang", "fr"},
                  Action::Error,
                  "unknown language 'fr' for --lang: expected one of cs, en, sk, de, uk",
                  false,
                  Language::Slovak},
        Arguments{{"-lang", "de"}, Action::Error, "unknown option '-lang'"},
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

// What main() does with the command line, before any display is needed:
// the exit status, and what goes to standard output and standard error.
struct Handled {
    std::vector<const char*> arguments;  // after the program's name
    std::optional<int> status;           // nothing: the program runs
    const char* out;                     // what standard output gets ("" for nothing; USAGE, VERSION)
    const char* err;                     // what standard error gets
    bool fullScreen = false;
};

void PrintTo(const Handled& line, std::ostream* out)
{
    *out << '[';
    for (const char* argument : line.arguments)
        *out << ' ' << argument;
    *out << " ]";
}

// The whole of a stream written to a temporary file.
std::string writtenTo(std::FILE* file)
{
    std::fflush(file);
    std::rewind(file);
    std::string text;
    for (int c; (c = std::fgetc(file)) != EOF;)
        text += static_cast<char>(c);
    return text;
}

class HandleCommandLine : public testing::TestWithParam<Handled> {};

TEST_P(HandleCommandLine, GivesTheExitStatusAndWritesWhereItShould)
{
    const Handled& line = GetParam();
    std::vector<const char*> argv{"velunor"};
    argv.insert(argv.end(), line.arguments.begin(), line.arguments.end());
    argv.push_back(nullptr);
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    ASSERT_TRUE(out && err);
    CommandLine run;
    const std::optional<int> status =
        velunor::handleCommandLine(static_cast<int>(argv.size()) - 1, argv.data(), "velunor", &run, out, err);
    const std::string written = writtenTo(out);
    EXPECT_EQ(status, line.status);
    std::string expected = line.out;
    if (expected == "USAGE")
        expected = velunor::usage(velunor::startingLanguage(std::nullopt));
    if (expected == "VERSION")
        expected = std::string("velunor ") + velunor::programVersion() + "\n";
    EXPECT_EQ(written, expected);
    EXPECT_EQ(writtenTo(err), line.err);
    if (!status) {
        EXPECT_EQ(run.fullScreen, line.fullScreen);
    }
    std::fclose(out);
    std::fclose(err);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, HandleCommandLine,
    testing::Values(
        Handled{{}, std::nullopt, "", ""}, Handled{{"--full-screen", "-style", "Fusion"}, std::nullopt, "", "", true},
        Handled{{"--help"}, 0, "USAGE", ""}, Handled{{"-h", "--full-screen"}, 0, "USAGE", ""},
        Handled{{"--version"}, 0, "VERSION", ""},
        // Errors in the language asked for, or the one the program would start in.
        Handled{{"--lang=en", "--bogus"}, 2, "", "velunor: unknown option '--bogus' (see 'velunor --help')\n"},
        Handled{{"--help", "-x", "--lang", "en"}, 2, "", "velunor: unknown option '-x' (see 'velunor --help')\n"},
        Handled{{"scene.txt", "--lang=en"}, 2, "", "velunor: unexpected argument 'scene.txt' (see 'velunor --help')\n"},
        Handled{{"--lang=en", "-display"}, 2, "", "velunor: option '-display' needs a value (see 'velunor --help')\n"},
        Handled{{"--lang=cs", "--bogus"}, 2, "", "velunor: neznámá volba „--bogus“ (viz „velunor --help“)\n"},
        Handled{{"--lang=sk", "--lang"},
                2,
                "",
                "velunor: voľba „--lang“ potrebuje hodnotu: jednu z cs, en, sk, de, uk (pozri „velunor "
                "--help“)\n"},
        Handled{{"-x", "--lang=de"}, 2, "", "velunor: unbekannte Option „-x“ (siehe „velunor --help“)\n"},
        Handled{{"--lang=uk", "-display"},
                2,
                "",
                "velunor: параметр «-display» потребує значення (див. «velunor --help»)\n"}));

// The usage or the version that cannot be written (a full disk, a closed
// pipe) is no success.
TEST(HandleCommandLine, OutputThatCannotBeWrittenIsExitStatus1)
{
    std::FILE* full = std::fopen("/dev/full", "w");
    if (!full)
        GTEST_SKIP() << "no /dev/full here";
    std::FILE* err = std::tmpfile();
    ASSERT_NE(err, nullptr);
    for (const char* option : {"--help", "--version"}) {
        const char* argv[] = {"velunor", option, nullptr};
        EXPECT_EQ(velunor::handleCommandLine(2, argv, "velunor", nullptr, full, err), 1) << option;
    }
    const std::string line =
        std::string("velunor: ") +
        velunor::text(velunor::startingLanguage(std::nullopt), velunor::Message::CannotWriteStandardOutput).data() +
        '\n';
    EXPECT_EQ(writtenTo(err), line + line);
    std::fclose(full);
    std::fclose(err);
}

// Every help text names every option, key and variable the program knows,
// in lines that fit a terminal of 80 columns.
TEST(Usage, NamesOptionsKeysAndVariablesInEveryLanguage)
{
    for (const Language language : velunor::Languages) {
        const std::string text = velunor::usage(language);
        for (const char* word :
             {"--help", "--version", "-platform", "-style", "Tab", "Alt+F4", "--full-screen", "--lang", "F11",
              "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI", "QT_SCALE_FACTOR_ROUNDING_POLICY",
              "QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
            EXPECT_NE(text.find(word), std::string::npos) << velunor::languageCode(language) << ": " << word;
        std::size_t columns = 0;
        for (const char c : text) {
            if (c == '\n') {
                columns = 0;
                continue;
            }
            // A character is a byte that does not continue a UTF-8 sequence.
            if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
                ++columns;
            EXPECT_LE(columns, 80u) << velunor::languageCode(language);
        }
    }
    EXPECT_EQ(velunor::usage(Language::Czech).rfind("Použití: velunor", 0), 0u);
    EXPECT_EQ(velunor::usage(Language::English).rfind("Usage: velunor", 0), 0u);
    EXPECT_EQ(velunor::usage(Language::Slovak).rfind("Použitie: velunor", 0), 0u);
    EXPECT_EQ(velunor::usage(Language::German).rfind("Aufruf: velunor", 0), 0u);
    EXPECT_EQ(velunor::usage(Language::Ukrainian).rfind("Використання: velunor", 0), 0u);
    // The step back's key, named as the language names Shift.
    for (const auto& [language, key] :
         {std::pair{Language::Czech, "Shift+K"}, std::pair{Language::English, "Shift+K"},
          std::pair{Language::Slovak, "Shift+K"}, std::pair{Language::German, "Umschalt+K"},
          std::pair{Language::Ukrainian, "Shift+K"}})
        EXPECT_NE(velunor::usage(language).find(key), std::string::npos) << velunor::languageCode(language);
    // The guide's key, on a line that names the guide as the window does.
    for (const Language language : velunor::Languages) {
        const QString text = QString::fromStdString(velunor::usage(language));
        const QString guide = QString::fromUtf8(velunor::text(language, velunor::Message::Guide).data());
        const qsizetype line = text.indexOf(QStringLiteral("\n  G "));
        ASSERT_GE(line, 0) << velunor::languageCode(language);
        EXPECT_TRUE(text.mid(line + 1, text.indexOf(u'\n', line + 1) - line - 1).contains(guide, Qt::CaseInsensitive))
            << velunor::languageCode(language);
    }
}

}  // namespace
