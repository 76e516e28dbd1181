// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include "core/input/commands.h"
#include "core/scene/scroll_keys.h"

#include <array>
#include <optional>
#include <string_view>

// Which key does what, for both front-ends: the voltage scroll bar's keys in
// the order the scene numbers them, and the keys that work in both windows
// whichever control has the focus. A front-end maps each Key to its
// toolkit's key once.
namespace velunor {

// clang-format off
enum class Key {
    Left, Right, Up, Down, PageUp, PageDown, Home, End,
    P, Pause, K, FullStop, ShiftK, Comma, I, Z, F11, Escape, L, G,
};
// clang-format on

// What a key is called: in a browser (KeyboardEvent.key; a letter in lower
// case, or in upper case with Shift) and beside a control's name in a hint
// ("Pause (P)", "Step back (Shift+K)").
struct KeyNames {
    std::string_view web;
    std::string_view shown;
};
KeyNames keyNames(Key key);

// The scroll bar's keys, while it has the focus.
struct ScrollBarKey {
    Key key;
    ScrollKey scrollKey;
};
// clang-format off
inline constexpr std::array<ScrollBarKey, 8> ScrollBarKeys{{
    {Key::Left, ScrollKey::Left},
    {Key::Right, ScrollKey::Right},
    {Key::Up, ScrollKey::Up},
    {Key::Down, ScrollKey::Down},
    {Key::PageUp, ScrollKey::PageUp},
    {Key::PageDown, ScrollKey::PageDown},
    {Key::Home, ScrollKey::Home},
    {Key::End, ScrollKey::End},
}};
// clang-format on
std::optional<ScrollKey> scrollKeyOf(Key key);
Key keyOf(ScrollKey scrollKey);

// What the window-wide keys ask (see commands.h). A step back goes back one
// tick (K's counterpart); the jump to the impact works in the close-up alone,
// where the desktop's detail window and the page's open close-up take its
// key. Full screen is the desktop's: in a browser the browser's own keys do
// it. The labels, legend and captions are turned on and off together (see
// lesson_texts.h). G starts the guide (see core/guide/guide_tour.h).
struct CommandKey {
    Key key;
    Command command;
    bool repeats;  // held down, the key goes on doing it
};
// clang-format off
inline constexpr std::array<CommandKey, 12> CommandKeys{{
    {Key::P, {Action::TogglePause}, false},
    {Key::Pause, {Action::TogglePause}, false},
    {Key::K, {Action::Step}, true},
    {Key::FullStop, {Action::Step}, true},
    {Key::ShiftK, {Action::StepBack}, true},
    {Key::Comma, {Action::StepBack}, true},
    {Key::I, {Action::JumpToImpact}, false},
    {Key::Z, {Action::CycleSpeed}, false},
    {Key::F11, {Action::FullScreen}, false},
    {Key::Escape, {Action::LeaveFullScreen}, false},
    {Key::L, {Action::ToggleLabels}, false},
    {Key::G, {Action::StartGuide}, false},
}};
// clang-format on
// What a key asks, wherever the focus is: a window-wide key's command, or,
// with the voltage scroll bar taking keys, its key; nothing for another key.
std::optional<Command> commandOf(Key key, bool scrollBarTakesKeys);
// The command's first key: the one a hint names.
Key hintKey(Action action);

}  // namespace velunor
