// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include "core/scene/scene.h"

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The driver's commands: what each one takes and what it does to the two
// windows. Every command runs to completion at once; nothing waits for real
// time, so a script gives the same results on every run.
namespace velunor::driver {

enum class Parameter {
    Key,      // a key name: Left, Right, Up, Down, PageUp, PageDown, Home, End
    Count,    // optional and last: a positive whole number of repetitions, 1 when left out
    Integer,  // a whole number, possibly negative
    File,     // a file name (one word)
    Language, // a language's code: cs, en, sk, de
};

struct Arguments {
    velunor::ScrollKey key = velunor::ScrollKey::Left;
    int count = 1;
    int integer = 0;
    std::string file;
    velunor::Language language = velunor::DefaultLanguage;
};

// What a command does to the scene.
enum class Action {
    Key,           // presses of a key on the voltage scroll bar
    Position,      // the scroll bar's thumb dragged to a position
    Tick,          // ticks of every running main-window timer
    DetailOpen,    // what clicking "Detail" does, without waiting for the window to close
    DetailClose,   // the detail window's close box
    DetailTick,    // ticks of the detail window's timer while it runs
    Back,          // the latest ticks undone, main or close-up
    Jump,          // the close-up run on to the tick before the red arrow
    LabelsOn,      // the labels, the legend and the caption shown (L)
    LabelsOff,     // and hidden again
    Language,      // every text the windows show and speak in another language
    Dump,          // the scene report
    RenderMain,    // a PNG of the main window's client area
    RenderDetail,  // a PNG of the detail window's client area
};

struct Command {
    std::string_view name;  // one or two words: "tick", "detail tick"
    std::vector<Parameter> parameters;
    Action action;
};

// What a script plays against: the program's windows on the desktop, or the
// page in a browser. Each runs a command to completion at once, and writes
// what it reports to `output`; a command that fails throws ScriptError.
class ScriptHost {
public:
    virtual ~ScriptHost() = default;
    virtual void run(Action action, const Arguments& arguments, std::ostream& output) = 0;
};

// Every command, by name.
std::span<const Command> commands();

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
