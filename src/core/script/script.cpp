// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "core/script/script.h"

#include "core/guide/guide_report.h"
#include "core/guide/guide_tour.h"
#include "core/scene/scene_report.h"
#include "core/script/script_table.h"
#include "core/time/lesson.h"

#include <algorithm>
#include <charconv>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velunor::driver {
namespace {

using Words = std::vector<std::string_view>;

// A carriage return counts as a blank, so a CRLF line, whose CR getline keeps, parses as if it had
// none.
constexpr std::string_view Blanks = " \t\r";

// The words are views into text and live only as long as it does. Two spaces, tick, a tab, 3 and a
// CR give the words tick and 3; an all-blank text gives none.
Words splitWords(std::string_view text)
{
    Words words;
    while (true) {
        const auto start = text.find_first_not_of(Blanks);
        if (start == std::string_view::npos)
            return words;
        text.remove_prefix(start);
        // The last word has no blank after it, so find_first_of gives npos; min turns that into
        // the length of the rest.
        const auto end = std::min(text.find_first_of(Blanks), text.size());
        words.push_back(text.substr(0, end));
        text.remove_prefix(end);
    }
}

std::string quoted(std::string_view word)
{
    return "'" + std::string(word) + "'";
}

enum class Sign { None, MinusAllowed };

// A whole number in plain decimal digits, after a minus where allowed; `what`
// tells what the parameter must be.
int wholeNumber(std::string_view word, Sign sign, std::string_view what)
{
    // The minus is dropped only for the digit check; from_chars still reads the whole word, so -2
    // gives -2. A lone minus leaves no digits and fails.
    const std::string_view digits = sign == Sign::MinusAllowed && word.starts_with('-') ? word.substr(1) : word;
    // Only plain digits pass: +3, 3.0, 0x10 and an empty word are rejected, with the message
    // naming what the parameter must be.
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        throw ScriptError("N must be " + std::string(what) + ", not " + quoted(word));
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // Digits that pass can still overflow int: 99999999999 gives result_out_of_range and is
    // reported as out of range.
    if (error != std::errc() || end != word.data() + word.size())
        throw ScriptError("N is out of range: " + quoted(word));
    return value;
}

velunor::ScrollKey parseKey(std::string_view word)
{
    for (const KeyName& key : keyNames())
        if (key.name == word)
            return key.key;
    std::string names;
    for (const KeyName& key : keyNames())
        names += (names.empty() ? "" : ", ") + std::string(key.name);
    throw ScriptError("unknown key " + quoted(word) + " (expected one of " + names + ")");
}

velunor::Language parseLanguage(std::string_view word)
{
    if (const auto language = velunor::languageOfCode(word))
        return *language;
    std::string codes;
    for (const velunor::Language language : velunor::Languages)
        codes += (codes.empty() ? "" : ", ") + std::string(velunor::languageCode(language));
    throw ScriptError("unknown language " + quoted(word) + " (expected one of " + codes + ")");
}

int parseCount(std::string_view word)
{
    const int count = wholeNumber(word, Sign::None, "a positive whole number");
    // 0 is plain digits and passes wholeNumber, so the lower bound is checked here.
    if (count < 1)
        throw ScriptError("N must be a positive whole number, not " + quoted(word));
    if (count > MostRepetitions)
        throw ScriptError("N must be at most " + std::to_string(MostRepetitions) + ", not " + quoted(word));
    return count;
}

int parseAnswer(std::string_view word)
{
    // Only the range 1..MostAnswers is checked here. Whether the current stop's question has that
    // answer is left to the command's refusal, which sees the lesson.
    const int most = static_cast<int>(velunor::guide::MostAnswers);
    const int number = wholeNumber(word, Sign::None, "an answer's number, 1 to " + std::to_string(most));
    if (number < 1 || number > most)
        throw ScriptError("N must be an answer's number, 1 to " + std::to_string(most) + ", not " + quoted(word));
    return number;
}

int parseInteger(std::string_view word)
{
    return wholeNumber(word, Sign::MinusAllowed, "a whole number");
}

std::string_view describe(Parameter parameter)
{
    switch (parameter) {
    case Parameter::Key: return "key name";
    case Parameter::Count: return "count";
    case Parameter::Integer: return "whole number";
    case Parameter::File: return "file name";
    case Parameter::Language: return "language";
    case Parameter::Answer: return "answer's number";
    }
    return "argument";
}

// Fills the arguments of `command` from the words after its name.
Arguments parseArguments(const ScriptCommand& command, std::span<const std::string_view> words)
{
    Arguments arguments;
    auto word = words.begin();
    for (const Parameter parameter : command.parameters) {
        if (word == words.end()) {
            // Running out of words is allowed only at a Count, the last parameter. So tick gives
            // count 1, while key alone throws for a missing key name.
            if (parameter == Parameter::Count)
                break;
            throw ScriptError("missing argument: " + std::string(command.name) + " needs a " +
                              std::string(describe(parameter)));
        }
        switch (parameter) {
        case Parameter::Key: arguments.key = parseKey(*word); break;
        case Parameter::Count: arguments.count = parseCount(*word); break;
        case Parameter::Integer: arguments.integer = parseInteger(*word); break;
        case Parameter::File: arguments.file = std::string(*word); break;
        case Parameter::Language: arguments.language = parseLanguage(*word); break;
        // Answer and Integer share the integer field; no command in the table takes both.
        case Parameter::Answer: arguments.integer = parseAnswer(*word); break;
        }
        ++word;
    }
    // Words beyond the parameters are an error: in tick 3 4 the 4 is unexpected.
    if (word != words.end())
        throw ScriptError("unexpected argument " + quoted(*word) + " after " + std::string(command.name));
    return arguments;
}

// The command whose name the line starts with (the longest such name), and
// how many words that name takes.
struct Match {
    const ScriptCommand* command = nullptr;
    std::size_t nameWords = 0;
};

// words must be non-empty; parseLine skips blank lines before calling.
Match findCommand(const Words& words)
{
    Match best;
    for (const ScriptCommand& command : commands()) {
        const Words name = splitWords(command.name);
        // Only a strictly longer name replaces the best. So for dump guide the two-word entry wins
        // over dump, and ties keep the earlier table entry.
        if (name.size() > best.nameWords && name.size() <= words.size() &&
            std::equal(name.begin(), name.end(), words.begin()))
            best = {&command, name.size()};
    }
    if (best.command)
        return best;

    // "detail" or "render" alone, or with a word that names none of their commands.
    std::string choices;
    // Gathers the second word of every two-word command whose first word the line begins with; for
    // guide these are start, leave, next, back and answer.
    for (const ScriptCommand& command : commands()) {
        const Words name = splitWords(command.name);
        if (name.size() > 1 && name.front() == words.front())
            choices += (choices.empty() ? "" : ", ") + std::string(name[1]);
    }
    // guide alone gives: missing argument: guide needs one of start, leave, next, back, answer.
    if (!choices.empty() && words.size() == 1)
        throw ScriptError("missing argument: " + std::string(words.front()) + " needs one of " + choices);
    // The line has at least two words here, since the one-word case threw above; guide jump names
    // the unknown pair and guide's choices.
    if (!choices.empty())
        throw ScriptError("unknown command " + quoted(std::string(words[0]) + " " + std::string(words[1])) + " (" +
                          std::string(words.front()) + " takes one of " + choices + ")");
    throw ScriptError("unknown command " + quoted(words.front()));
}

bool skipped(std::string_view line)
{
    const auto first = line.find_first_not_of(Blanks);
    // Only a '#' as the first non-blank character marks a comment. In tick # x the '#' is read as
    // the count and fails.
    return first == std::string_view::npos || line[first] == '#';
}

// The line as it reads, a NUL byte written as \0.
std::string shown(std::string_view line)
{
    std::string text;
    for (const char c : line)
        text += c == '\0' ? std::string_view("\\0") : std::string_view(&c, 1);
    return text;
}

}  // namespace

std::optional<ParsedLine> parseLine(std::string_view line)
{
    // A NUL byte would cut a file name short, or a message.
    if (line.find('\0') != std::string_view::npos)
        throw ScriptError("the line holds a NUL byte: " + quoted(shown(line)));
    if (skipped(line))
        return std::nullopt;
    const Words words = splitWords(line);
    const Match match = findCommand(words);
    // findCommand throws rather than return no command, so match.command is set. The name's words
    // are cut off and the rest go to the parameters.
    return ParsedLine{match.command, parseArguments(*match.command, std::span(words).subspan(match.nameWords))};
}

void runLine(const ParsedLine& line, ScriptHost& host, std::ostream& output)
{
    const ScriptCommand& command = *line.command;
    // The refusal sees the lesson before anything runs, and an empty string lets the line run. So
    // a refused back or guide answer changes nothing.
    if (command.refusal)
        if (std::string refused = command.refusal(host.lesson(), line.arguments); !refused.empty())
            throw ScriptError(std::move(refused));
    if (command.request) {
        const Request request = command.request(line.arguments);
        // The one command is applied request.times times in turn: key Right 3 presses Right three
        // times, each through the host.
        for (int i = 0; i < request.times; ++i)
            host.apply(request.command);
    } else if (command.output == Output::Dump) {
        // Only commands without a request reach the reports. Each report is flushed at once, so it
        // is written out before the next line runs.
        velunor::writeSceneReport(output, host.lesson().scene());
        output.flush();
    } else if (command.output == Output::DumpGuide) {
        velunor::writeGuideReport(output, host.lesson());
        output.flush();
    } else {
        // In the table the only commands that reach here are the two render ones, taking the file
        // name parsed from the line.
        host.render(command.output, line.arguments.file);
    }
    // The host settles after every line that runs, whether it was a request or a report.
    host.settle();
}

std::optional<LineError> runScript(std::istream& input, std::ostream& output, ScriptHost& host, LineNumber firstLine)
{
    std::string line;
    // Numbers count every line read from firstLine on, blank and comment lines too, so an error's
    // number is the line's place in the input.
    for (LineNumber number = firstLine; std::getline(input, line); ++number) {
        try {
            const std::optional<ParsedLine> parsed = parseLine(line);
            if (!parsed)
                continue;
            runLine(*parsed, host, output);
            // A failed write to output stops the script as an error on this line.
            if (!output)
                throw ScriptError("cannot write the standard output");
        } catch (const ScriptError& error) {
            // The first failing line ends the run, and no later line is read; only ScriptError is
            // caught here.
            return LineError{number, error.message()};
        }
    }
    // The input ran out with every line run; an empty input returns here at once.
    return std::nullopt;
}

}  // namespace velunor::driver
