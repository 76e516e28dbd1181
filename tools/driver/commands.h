// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include <Qt>

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The driver's commands: what each one takes and what it does to the two
// windows. Every command runs to completion at once; nothing waits for real
// time, so a script gives the same results on every run.
namespace driver {

enum class Parameter {
    Key,      // a key name: Left, Right, Up, Down, PageUp, PageDown, Home, End
    Count,    // optional and last: a positive whole number of repetitions, 1 when left out
    Integer,  // a whole number, possibly negative
    File,     // a file name (one word)
};

struct Arguments {
    Qt::Key key = Qt::Key_unknown;
    int count = 1;
    int integer = 0;
    std::string file;
};

struct Command {
    std::string_view name;  // one or two words: "tick", "detail tick"
    std::vector<Parameter> parameters;
    void (*run)(const Arguments& arguments, std::ostream& output);
};

// Every command, by name.
std::span<const Command> commands();

// The names `key` accepts, and the keys they stand for.
struct KeyName {
    std::string_view name;
    Qt::Key key;
};
std::span<const KeyName> keyNames();

// Delivers what a command left queued (a shown window's exposure, repaints,
// layout, deferred deletions), as the program's event loop would before it
// waits again, so that nothing piles up over a long script. Runs no timers
// and takes no input.
void finishCommand();

}  // namespace driver
