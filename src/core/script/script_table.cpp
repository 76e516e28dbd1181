// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "core/script/script_table.h"

#include "core/time/lesson.h"
#include "core/time/tick_history.h"

#include <algorithm>
#include <string>

namespace velunor::driver {
namespace {

// Builds a request that repeats action count times. One instantiation per action fills each table
// slot that needs it, taking only the Arguments.
template <Action action>
Request times(const Arguments& arguments)
{
    // For tick 3 this gives the main timers' action with times 3; with N left out, count keeps its
    // default 1.
    return {{action}, arguments.count};
}

template <Action action>
Request once(const Arguments&)
{
    // times is left to Request's own default, and the arguments are ignored.
    return {{action}};
}

// Refusal for back, seen before anything runs.
std::string beyondHistory(const velunor::Lesson& lesson, const Arguments& arguments)
{
    // Going back exactly as many ticks as are kept is allowed. back 5 with 3 kept refuses with
    // cannotGoBack(5, 3); an empty string lets the line run.
    return arguments.count > lesson.ticksBack() ? cannotGoBack(arguments.count, lesson.ticksBack()) : std::string();
}

// `guide answer N` asks of a running guide, at a stop with a question, for
// an answer it has.
std::string noSuchAnswer(const velunor::Lesson& lesson, const Arguments& arguments)
{
    // The checks run in order: no guide, then no question at the stop, then too high an answer.
    // Numbers below 1 never get here, because parseAnswer rejects them.
    if (!lesson.guide())
        return "the guide is not running (guide start starts it)";
    const velunor::guide::Stop& stop = lesson.guide()->current();
    // A stop that asks nothing refuses every number, even 1.
    if (!stop.asks)
        return "stop " + std::string(stop.id) + " asks no question";
    // With three answers, guide answer 4 gives: the question at stop ID has answers 1 to 3, not 4,
    // with the stop's id in place of ID.
    if (arguments.integer > stop.question.count)
        return "the question at stop " + std::string(stop.id) + " has answers 1 to " +
               std::to_string(stop.question.count) + ", not " + std::to_string(arguments.integer);
    // An empty string means the answer may be given.
    return {};
}

}  // namespace

// Each entry holds a name, parameters and a help line, then a request, an output and a refusal,
// with the trailing ones left out where unused. The order here is the order help lists the
// commands and findCommand tries them. A command with a request is applied through the host; one
// without writes its output. back and guide answer also carry a refusal, checked before they run.
// The table is built on the first call and kept, so the returned span stays valid.
std::span<const ScriptCommand> commands()
{
    using enum Parameter;
    // clang-format off
    static const ScriptCommand table[] = {
        {"key", {Key, Count},
         "N presses of Left, Right, Up, Down, PageUp, PageDown, Home or End on the voltage scroll bar",
         [](const Arguments& a) { return Request{Command::pressKey(a.key), a.count}; }},
        {"position", {Integer}, "the voltage scroll bar's thumb dragged to N (clamped to 0..3)",
         [](const Arguments& a) { return Request{Command::setPosition(a.integer)}; }},
        {"tick", {Count}, "N ticks of every running main-window timer (the drift's, then the avalanche's)",
         times<Action::FireMainTimers>},
        {"detail open", {}, "what clicking \"Detail\" does, without waiting for the window to close",
         once<Action::OpenDetail>},
        {"detail close", {}, "the detail window's close box", once<Action::CloseDetail>},
        {"detail tick", {Count}, "N ticks of the detail window's timer while it runs", times<Action::FireDetailTimer>},
        {"back", {Count}, "the last N ticks undone, main or close-up, whichever ran",
         [](const Arguments& a) { return Request{Command::goBack(a.count)}; }, Output::Dump, beyondHistory},
        {"jump", {}, "the close-up run on to the last tick before the impact shows (no new pair, no arrow)", once<Action::JumpToImpact>},
        {"labels on", {}, "the labels, the legend and the caption shown, as L does",
         [](const Arguments&) { return Request{Command::showLabels(true)}; }},
        {"labels off", {}, "and hidden again (as at the start)",
         [](const Arguments&) { return Request{Command::showLabels(false)}; }},
        {"lang", {Parameter::Language}, "every text in cs, en, sk, de or uk from now on (Czech until then)",
         [](const Arguments& a) { return Request{Command::setLanguage(a.language)}; }},
        {"guide start", {}, "the guide started at its first stop, the lesson kept to give back",
         once<Action::StartGuide>},
        {"guide leave", {}, "the guide left: the lesson as it was when it started", once<Action::LeaveGuide>},
        {"guide next", {}, "the guide's next stop, with its scene", once<Action::NextStop>},
        {"guide back", {}, "the guide's previous stop, with its scene", once<Action::PreviousStop>},
        {"guide answer", {Answer}, "the stop's question answered with answer NUMBER; any may be tried again",
         [](const Arguments& a) { return Request{Command::answer(a.integer)}; }, Output::Dump, noSuchAnswer},
        {"dump", {}, "the state of both windows, one line per control, then \"end\"", nullptr, Output::Dump},
        {"dump guide", {}, "the guide's state: its stop, question, answers, feedback and result, then \"end\"",
         nullptr, Output::DumpGuide},
        {"render main", {File},
         "PNG of the main window's client area, 816 x 498 (816 x 612 with the labels on)", nullptr,
         Output::RenderMain},
        {"render detail", {File}, "PNG of the detail window's client area, 129 x 337, shown or not", nullptr,
         Output::RenderDetail},
    };
    // clang-format on
    return table;
}

std::string synopsis(const ScriptCommand& command)
{
    // For key this gives key NAME [N], and for guide answer it gives guide answer NUMBER. Only
    // Count is bracketed, as the one parameter that may be left out.
    std::string text(command.name);
    for (const Parameter parameter : command.parameters) {
        switch (parameter) {
        case Parameter::Key: text += " NAME"; break;
        case Parameter::Count: text += " [N]"; break;
        case Parameter::Integer: text += " N"; break;
        case Parameter::File: text += " FILE"; break;
        case Parameter::Language: text += " CODE"; break;
        case Parameter::Answer: text += " NUMBER"; break;
        }
    }
    return text;
}

std::string help()
{
    // The usage lines and the closing notes are fixed text. Only the command lines,
    // MostRepetitions and the history capacity come from code.
    std::string text =
        "usage: velunor-driver < SCRIPT\n"
        "\n"
        "Plays a script against Velunor's two windows without a display and without\n"
        "real time, so that the same script always gives the same output. One command\n"
        "a line; blank lines and '#' lines are skipped.\n"
        "\n";
    // One line per command in table order, so the list in help follows the table.
    for (const ScriptCommand& command : commands()) {
        std::string line = "  " + synopsis(command);
        // Pads to 22 characters but always adds at least two spaces. The 10-character line for
        // tick [N] is padded to 22 and the 21-character line for guide answer NUMBER to 23, so
        // each help text starts after its synopsis.
        line.resize(std::max<std::size_t>(line.size() + 2, 22), ' ');
        text += line + std::string(command.help) + '\n';
    }
    // This is the same cap parseCount enforces on every N.
    text += "\nN, where a command takes it, is 1 when left out and at most " + std::to_string(MostRepetitions) + ".\n";
    // The capacity is taken from TickHistory, the same constant cannotGoBack puts in its message.
    text +=
        "\n"
        "The labels are no part of the scene: `dump` reports the same with them on\n"
        "or off, and with them off every picture is as it would be without them. On,\n"
        "the main window's picture shows the band diagram's labels over it and the\n"
        "strip with the legend and the caption below it (the close-up's caption\n"
        "while the detail window is shown).\n"
        "\n"
        "While the detail window is shown the main window takes no input, as on the\n"
        "desktop: key, position and detail open change nothing; the timers go on.\n"
        "\n"
        "`back` goes to exactly the scene that stood before those ticks: `position\n"
        "3`, `tick 7`, `back` gives the scene of `position 3`, `tick 6`. Each `tick`\n"
        "and `detail tick` counts, one per repetition, whether or not a timer ran;\n"
        "so does each step of `jump`. It goes back over the ticks since the last\n"
        "input that changed the scene (a new position, the detail window opened or\n"
        "closed), at most " +
        std::to_string(velunor::TickHistory::Capacity) +
        " of them; asked for more, it is an error, and nothing\n"
        "goes back. `jump` runs the close-up in steps of 50 ms, as the program's\n"
        "step does while the detail window is shown: one tick of the detail\n"
        "window's timer, and the main window's timers on every third step, until\n"
        "the next detail tick would show the new electron-hole pair or the red\n"
        "arrow; from there, on to the next cycle's. With the detail window hidden\n"
        "it does nothing.\n"
        "\n"
        "The pictures are at scale factor 1: Qt's scaling variables in the\n"
        "environment (QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS, QT_FONT_DPI and the\n"
        "like) are ignored. The texts are Czech until `lang` chooses another\n"
        "language, whatever the locale (LANGUAGE, LC_ALL, LANG) or the language\n"
        "the program remembers: the same script gives the same bytes everywhere.\n"
        "`lang` changes the words alone (the read-out, \"Detail\", the titles, what\n"
        "screen readers tell), as the program's menu does: the scene and its time\n"
        "go on as they were.\n"
        "\n"
        "`guide start` keeps the lesson as it stands (the scene, its time and\n"
        "history, the labels) and sets the first stop's scene; `guide next` and\n"
        "`guide back` set their stop's scene, as a user's inputs would (a close-up\n"
        "stop opens the close-up afresh and runs it to its moment); inside a stop\n"
        "every command works as ever. `guide leave` gives the kept lesson back, in\n"
        "the language of now. Without the guide, `guide leave`, `guide next` and\n"
        "`guide back` do nothing, nor do next and back at either end of the tour;\n"
        "`guide answer` is an error without the guide, at a stop that asks\n"
        "nothing, or for an answer its question does not have. `dump guide` names\n"
        "the texts by their messages, the same in every language.\n"
        "\n"
        "Exits 0 at the end of the script; on a line that cannot be run (a picture\n"
        "or the scene report that cannot be written, a NUL byte in the line, a\n"
        "`back` beyond the history) it writes \"error: LINE: MESSAGE\" to standard\n"
        "error and exits 2 without running the rest; when the standard output\n"
        "cannot be flushed at the end it exits 2 too. A closed standard input is an\n"
        "empty script. When Qt cannot start its platform (QT_QPA_PLATFORM names no\n"
        "plugin, say) it writes one line and exits 1.\n";
    return text;
}

std::string cannotGoBack(int ticks, int kept)
{
    // (1, 0) gives "cannot go back 1 tick: the history holds 0 (the ticks since the last input, at
    // most" followed by the capacity; any other count takes "ticks".
    return "cannot go back " + std::to_string(ticks) + (ticks == 1 ? " tick" : " ticks") + ": the history holds " +
           std::to_string(kept) + " (the ticks since the last input, at most " +
           std::to_string(velunor::TickHistory::Capacity) + ")";
}

// Built once. parseKey matches these names exactly and lists them in this order when a word names
// none of them.
std::span<const KeyName> keyNames()
{
    using velunor::ScrollKey;
    // clang-format off
    static constexpr KeyName names[] = {
        {"Left", ScrollKey::Left},       {"Right", ScrollKey::Right},       {"Up", ScrollKey::Up},
        {"Down", ScrollKey::Down},       {"PageUp", ScrollKey::PageUp},     {"PageDown", ScrollKey::PageDown},
        {"Home", ScrollKey::Home},       {"End", ScrollKey::End},
    };
    // clang-format on
    return names;
}

}  // namespace velunor::driver
