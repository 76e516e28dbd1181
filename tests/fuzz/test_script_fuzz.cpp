// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
// The driver's script language under a bounded, seeded storm of generated and
// mutated scripts, run in-process against both windows. Each run is checked
// against what the language promises, whatever the script holds:
// - an error names a line of the script that is no blank or comment line,
//   counting on past 2^31 when the script starts there, and its message is
//   whole: a line with a NUL byte is an error, quoted in full;
// - every `dump` before the error wrote its report, and one that cannot be
//   written (a standard output that fails) is the error;
// - a picture that cannot be written (/dev/full) is the error;
// - once a command has run, what was posted before it has been delivered,
//   deferred deletions included.
// The same seed gives the same scripts on every run; a failure names the
// script's number and shows it.
#include <gtest/gtest.h>

#include "core/script/script.h"
#include "driver/desktop_host.h"
#include "main_window/main_window.h"

#include <QDir>
#include <QObject>
#include <QPointer>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <random>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::uint32_t Seed = 20261217;
constexpr int GeneratedScripts = 1500;
constexpr int MutatedScripts = 1500;

using Random = std::mt19937;

template <class T, std::size_t N>
const T& pick(Random& random, const std::array<T, N>& choices)
{
    return choices[std::uniform_int_distribution<std::size_t>(0, N - 1)(random)];
}

bool chance(Random& random, double probability)
{
    return std::bernoulli_distribution(probability)(random);
}

// Command names, good and bad, and words that may follow them.
constexpr std::array<std::string_view, 20> Names = {
    "key",  "key",         "position",      "tick",   "tick",   "detail open", "detail close", "detail tick", "dump",
    "dump", "render main", "render detail", "detail", "render", "jump",        "back",         "Dump",        "#",
    "",     "lang",
};
constexpr std::array<std::string_view, 32> Words = {
    "cs",     "en",       "de",   "fr",    "Left",  "Right",  "Up",        "Down",
    "PageUp", "PageDown", "Home", "End",   "left",  "Escape", "0",         "1",
    "2",      "3",        "7",    "12",    "-1",    "-4",     "99",        "99999999999",
    "1.5",    "+1",       "1e3",  "three", "a.png", "b.png",  "/dev/full", "missing/x.png",
};
constexpr std::array<std::string_view, 4> Gaps = {" ", "\t", "  ", " \t "};
constexpr std::array<char, 16> Bytes = {'\0', '\n', '\r', ' ', '\t',   '#',    '0',  '9',
                                        '-',  'a',  'k',  'e', '\x7f', '\xff', '\'', '"'};

std::string generatedScript(Random& random)
{
    std::string script;
    const int lines = std::uniform_int_distribution(1, 12)(random);
    for (int line = 0; line < lines; ++line) {
        if (chance(random, 0.3))
            script += pick(random, Gaps);
        script += pick(random, Names);
        const int words = std::uniform_int_distribution(0, 2)(random);
        for (int word = 0; word < words; ++word)
            script += std::string(pick(random, Gaps)) + std::string(pick(random, Words));
        if (chance(random, 0.03))
            script.insert(script.size() -
                              std::uniform_int_distribution<std::size_t>(0, 3)(random) % (script.size() + 1),
                          1, '\0');
        script += chance(random, 0.1) ? "\r\n" : "\n";
    }
    if (chance(random, 0.2))
        script.pop_back();  // no line break after the last line
    return script;
}

std::string mutatedScript(Random& random)
{
    std::string script = generatedScript(random);
    const int mutations = std::uniform_int_distribution(1, 6)(random);
    for (int i = 0; i < mutations; ++i) {
        const std::size_t at = std::uniform_int_distribution<std::size_t>(0, script.size())(random);
        switch (std::uniform_int_distribution(0, 3)(random)) {
        case 0: script.insert(at, 1, pick(random, Bytes)); break;
        case 1:
            if (at < script.size())
                script.erase(at, 1);
            break;
        case 2:
            if (at < script.size())
                script[at] = static_cast<char>(std::uniform_int_distribution(0, 255)(random));
            break;
        case 3: {
            const std::size_t length = std::uniform_int_distribution<std::size_t>(0, 12)(random);
            script.insert(at, script.substr(at, length));
            break;
        }
        }
    }
    return script;
}

constexpr std::string_view Blanks = " \t\r";

std::vector<std::string> wordsOf(std::string_view line)
{
    std::vector<std::string> words;
    std::size_t at = 0;
    while ((at = line.find_first_not_of(Blanks, at)) != std::string_view::npos) {
        const std::size_t end = std::min(line.find_first_of(Blanks, at), line.size());
        words.emplace_back(line.substr(at, end - at));
        at = end;
    }
    return words;
}

// Keeps a script inside the test's folder and short: no path leads out of
// the folder except /dev/full, and no count asks for more than 99 repeats.
std::string tamed(const std::string& script)
{
    std::string result;
    std::size_t at = 0;
    while (at < script.size()) {
        const std::size_t blank = std::min(script.find_first_of(" \t\r\n", at), script.size());
        std::string word = script.substr(at, blank - at);
        if (word != "/dev/full")
            std::replace(word.begin(), word.end(), '/', '_');
        const std::size_t digits = word.find_first_of("0123456789");
        if (digits != std::string::npos) {
            const std::size_t end = std::min(word.find_first_not_of("0123456789", digits), word.size());
            // Out-of-range numbers stay: they are errors, and quick.
            if (end - digits <= 10 && std::stoll(word.substr(digits, end - digits)) > 99)
                word.replace(digits, end - digits, word.substr(end - 2, 2));
        }
        result += word;
        if (blank < script.size())
            result += script[blank];
        at = blank + 1;
    }
    return result;
}

std::vector<std::string> linesOf(const std::string& script)
{
    std::vector<std::string> lines;
    std::istringstream input(script);
    for (std::string line; std::getline(input, line);)
        lines.push_back(line);
    return lines;
}

bool skipped(std::string_view line)
{
    const std::size_t first = line.find_first_not_of(Blanks);
    return first == std::string_view::npos || line[first] == '#';
}

std::string shown(std::string_view line)
{
    std::string text;
    for (const char c : line)
        text += c == '\0' ? std::string("\\0") : std::string(1, c);
    return text;
}

// A standard output that cannot be written, as on a full disk.
class FullBuffer : public std::streambuf {
protected:
    int_type overflow(int_type) override { return traits_type::eof(); }
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

std::string printable(const std::string& script)
{
    std::string text;
    for (const unsigned char c : script) {
        if (c == '\n')
            text += "\\n\n";
        else if (c < 32 || c >= 127)
            text += "\\x" + std::string(1, "0123456789abcdef"[c >> 4]) + "0123456789abcdef"[c & 15];
        else
            text += static_cast<char>(c);
    }
    return text;
}

// What went wrong with one run, or nothing.
std::string judge(velunor::driver::ScriptHost& host, const std::string& script, std::int64_t first, bool outputFails)
{
    FullBuffer full;
    std::ostringstream report;
    std::ostream failing(&full);
    std::ostream& output = outputFails ? failing : report;

    auto* posted = new QObject;
    const QPointer<QObject> witness(posted);
    posted->deleteLater();

    std::istringstream input(script);
    const std::optional<velunor::driver::LineError> error = velunor::driver::runScript(input, output, host, first);

    const std::vector<std::string> lines = linesOf(script);
    // The index of the line the script stopped at; lines.size() when it ran to the end.
    std::size_t stop = lines.size();
    if (error) {
        if (error->line < first || error->line >= first + static_cast<std::int64_t>(lines.size()))
            return "error names line " + std::to_string(error->line) + ", not one of the script's";
        stop = static_cast<std::size_t>(error->line - first);
        const std::string& line = lines[stop];
        if (skipped(line) && line.find('\0') == std::string::npos)
            return "error on a blank or comment line";
        if (error->message.empty() || error->message.find('\0') != std::string::npos)
            return "empty message, or one with a NUL byte: " + printable(error->message);
        if (line.find('\0') != std::string::npos && error->message.find(shown(line)) == std::string::npos)
            return "message does not quote the whole line: " + printable(error->message);
    }

    int dumps = 0;
    bool ran = false;
    for (std::size_t i = 0; i < stop; ++i) {
        const std::string& line = lines[i];
        if (line.find('\0') != std::string::npos)
            return "line " + std::to_string(i + 1) + " holds a NUL byte and ran";
        const std::vector<std::string> words = wordsOf(line);
        ran = ran || !skipped(line);
        if (words == std::vector<std::string>{"dump"}) {
            if (outputFails)
                return "line " + std::to_string(i + 1) + ": a dump into a failing output ran without error";
            ++dumps;
        }
        if (words.size() == 3 && words[0] == "render" && words[2] == "/dev/full")
            return "line " + std::to_string(i + 1) + ": a picture written to /dev/full ran without error";
    }
    if (!outputFails) {
        int ends = 0;
        for (const std::string& line : linesOf(report.str()))
            ends += line == "end";
        if (ends != dumps)
            return std::to_string(dumps) + " dumps ran, " + std::to_string(ends) + " reports written";
    }
    if (ran && witness)
        return "a command ran, and a deferred deletion posted before it is still waiting";
    return {};
}

TEST(ScriptFuzz, GeneratedAndMutatedScriptsKeepTheLanguagesPromises)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(QDir::setCurrent(folder.path()));  // where the scripts' pictures go
    velunor::driver::DesktopHost host;

    Random random(Seed);
    int failures = 0;
    for (int number = 0; number < GeneratedScripts + MutatedScripts && failures < 5; ++number) {
        const std::string script = tamed(number < GeneratedScripts ? generatedScript(random) : mutatedScript(random));
        const std::int64_t first = chance(random, 0.1)    ? INT_MAX - std::uniform_int_distribution(0, 3)(random)
                                   : chance(random, 0.05) ? std::int64_t(1) << 40
                                                          : 1;
        const bool outputFails = chance(random, 0.1);
        const std::string fault = judge(host, script, first, outputFails);
        if (!fault.empty()) {
            ++failures;
            ADD_FAILURE() << "script " << number << " (first line " << first << (outputFails ? ", failing output" : "")
                          << "): " << fault << "\n"
                          << printable(script);
        }
    }
    ASSERT_TRUE(QDir::setCurrent(QDir::tempPath()));
    // Names Qt cannot hold as text (bytes that are no UTF-8) are removed too.
    std::filesystem::remove_all(folder.path().toStdString());
}

}  // namespace
