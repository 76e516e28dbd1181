// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include "core/scene/scroll_keys.h"
#include "core/texts/texts.h"
#include "core/time/playback.h"

#include <span>
#include <string_view>

// What a user or a script asks of the lesson: every input either front-end
// takes (a key, a click, a menu entry, a tap), and the driver's own (its
// ticks, `back N`). One small value, so that a key, a script line and a
// button on the page all end in the same call, Lesson::apply; the keys
// (key_bindings.h) and the driver's script commands (core/script/script_table.h)
// are tables onto it.
namespace velunor {

// What is asked. The numbers are fixed: the page hands them over as they
// are (see actions()).
enum class Action {
    SetPosition = 0,       // the voltage scroll bar asked for a position (clamped to its range)
    PressKey = 1,          // a key on the voltage scroll bar (the argument is a ScrollKey)
    OpenDetail = 2,        // "Detail" clicked
    CloseDetail = 3,       // the detail window's close box
    TogglePause = 4,       // pause, or go on
    Step = 5,              // one tick on, pausing first
    StepBack = 6,          // one tick back, pausing first
    JumpToImpact = 7,      // the close-up run on to the tick before the red arrow
    SetSpeed = 8,          // the argument is a Speed
    CycleSpeed = 9,        // normal, half, quarter, normal again
    ShowLabels = 10,       // the labels, the legend and the caption: on (1) or off (0)
    ToggleLabels = 11,     // and on when off, off when on
    SetLanguage = 12,      // every word in another language (the argument is a Language)
    FullScreen = 13,       // the front-end's own: the lesson leaves it alone
    LeaveFullScreen = 14,  // the same
    FireMainTimers = 15,   // one tick of every running main-window timer (the driver's `tick`)
    FireDetailTimer = 16,  // one tick of the detail window's timer (`detail tick`)
    GoBack = 17,           // the argument's number of ticks back, paused or not (`back N`)
    StartGuide = 18,       // the guide started at its first stop (see core/guide/guide_tour.h)
    LeaveGuide = 19,       // the guide left: the lesson as it was before it
    NextStop = 20,         // the guide's next stop
    PreviousStop = 21,     // the guide's previous stop
    AnswerGuide = 22,      // the argument's answer (from 1) to the stop's question
};

// One thing asked, with the one number it takes where it takes one.
struct Command {
    Action action = Action::TogglePause;
    int argument = 0;

    static constexpr Command of(Action action, int argument = 0) { return {action, argument}; }
    static constexpr Command setPosition(int position) { return {Action::SetPosition, position}; }
    static constexpr Command pressKey(ScrollKey key) { return {Action::PressKey, static_cast<int>(key)}; }
    static constexpr Command setSpeed(Speed speed) { return {Action::SetSpeed, static_cast<int>(speed)}; }
    static constexpr Command showLabels(bool shown) { return {Action::ShowLabels, shown ? 1 : 0}; }
    static constexpr Command setLanguage(Language language)
    {
        return {Action::SetLanguage, static_cast<int>(language)};
    }
    static constexpr Command goBack(int ticks) { return {Action::GoBack, ticks}; }
    static constexpr Command answer(int number) { return {Action::AnswerGuide, number}; }

    ScrollKey key() const { return static_cast<ScrollKey>(argument); }
    Speed speed() const { return static_cast<Speed>(argument); }
    Language language() const { return static_cast<Language>(argument); }

    friend constexpr bool operator==(const Command&, const Command&) = default;
};

// What applying a command may have changed, for a front-end to show again:
// flags to be or-ed.
enum Change : unsigned {
    Nothing = 0,
    SceneChanged = 1,     // the scene (its controls, pictures and timers)
    TimeChanged = 2,      // the hold on time: paused, the speed (and a step's tick)
    LabelsChanged = 4,    // the labels shown or hidden
    LanguageChanged = 8,  // the language of every word
    FrontEndsOwn = 16,    // nothing of the lesson: the front-end does it (full screen)
    GuideChanged = 32,    // the guide: started, left, another stop, an answer
};

// The driver's ticks are time of their own: a front-end hands over no real
// time before them, as it does before every other command.
constexpr bool isTick(Action action)
{
    return action == Action::FireMainTimers || action == Action::FireDetailTimer;
}

// Each action with the name the page and the tests know it by.
struct ActionName {
    Action action;
    std::string_view name;
};
std::span<const ActionName> actions();
std::string_view actionName(Action action);

// Whether a command's argument is one the action takes (a key, a speed or a
// language that exists, a number of ticks of at least 1, an answer's number
// from 1 to guide::MostAnswers); a command from the
// page that is not is ignored.
bool valid(const Command& command);

}  // namespace velunor
