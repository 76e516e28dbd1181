// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include "core/input/commands.h"
#include "core/scene/scene.h"

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velunor {
class Lesson;
}

// The driver's commands, in one table: what each one takes, what it asks of
// the lesson (a command of core/input/commands.h, some number of times) or
// what it reports, and its help. Every command runs to completion at once;
// nothing waits for real time, so a script gives the same results on every
// run.
namespace velunor::driver {

enum class Parameter {
    Key,       // a key name: Left, Right, Up, Down, PageUp, PageDown, Home, End
    Count,     // optional and last: a positive whole number of repetitions, 1 when left out, at most MostRepetitions
    Integer,   // a whole number, possibly negative
    File,      // a file name (one word)
    Language,  // a language's code: cs, en, sk, de, uk
    Answer,    // an answer's number: 1 to guide::MostAnswers
};

// The most repetitions one line asks for: 1,000,000 close-up ticks are
// almost 14 hours of the lesson, played in seconds. A larger count is a
// slip of the keyboard that would keep the driver busy for hours, silently.
inline constexpr int MostRepetitions = 1'000'000;

struct Arguments {
    velunor::ScrollKey key = velunor::ScrollKey::Left;
    int count = 1;
    int integer = 0;
    std::string file;
    velunor::Language language = velunor::DefaultLanguage;
};

// What a line asks of the lesson: `command`, `times` times over.
struct Request {
    Command command;
    int times = 1;
};

// What a command reports instead: the scene report, the guide's, or a picture of a window.
enum class Output { Dump, DumpGuide, RenderMain, RenderDetail };

struct ScriptCommand {
    std::string_view name;  // one or two words: "tick", "detail tick"
    std::vector<Parameter> parameters;
    std::string_view help;  // one line, for --help and the documentation
    // What it asks of the lesson; nullptr for a command that reports.
    Request (*request)(const Arguments&) = nullptr;
    Output output = Output::Dump;  // what it reports, without a request
    // Why it cannot run on the lesson as it stands, or nothing: the error
    // the script stops with, before anything of it runs.
    std::string (*refusal)(const velunor::Lesson&, const Arguments&) = nullptr;
};

// Every command, by name, in the order the help lists them.
std::span<const ScriptCommand> commands();

// How the command is written: "key NAME [N]", "render main FILE".
std::string synopsis(const ScriptCommand& command);

// The driver's help: how to run it, every command with its help, and how the
// script runs.
std::string help();

// What a script plays against: the program's windows on the desktop, or the
// page in a browser. The line's requests reach the host one command at a
// time, in order; a command that fails throws ScriptError.
class ScriptHost {
public:
    virtual ~ScriptHost() = default;
    // The lesson the host shows.
    virtual const velunor::Lesson& lesson() const = 0;
    // One command, taken as the host's front-end takes it.
    virtual void apply(const Command& command) = 0;
    // A picture of a window's client area (RenderMain, RenderDetail), written to `file`.
    virtual void render(Output which, const std::string& file) = 0;
    // After each line that ran: whatever the host leaves to do once a
    // command is through.
    virtual void settle() {}
};

// Why `back` cannot go `ticks` ticks back when only `kept` are kept (see
// Lesson::goBack): the error both drivers give.
std::string cannotGoBack(int ticks, int kept);

// The names `key` accepts, and the keys they stand for.
struct KeyName {
    std::string_view name;
    velunor::ScrollKey key;
};
std::span<const KeyName> keyNames();

}  // namespace velunor::driver
