// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "controls/keys.h"

#include <array>
#include <utility>

namespace velunor::controls {
namespace {

// clang-format off
constexpr std::array<std::pair<Key, QKeyCombination>, 20> QtKeys{{
    {Key::Left, Qt::Key_Left},
    {Key::Right, Qt::Key_Right},
    {Key::Up, Qt::Key_Up},
    {Key::Down, Qt::Key_Down},
    {Key::PageUp, Qt::Key_PageUp},
    {Key::PageDown, Qt::Key_PageDown},
    {Key::Home, Qt::Key_Home},
    {Key::End, Qt::Key_End},
    {Key::P, Qt::Key_P},
    {Key::Pause, Qt::Key_Pause},
    {Key::K, Qt::Key_K},
    {Key::FullStop, Qt::Key_Period},
    {Key::ShiftK, QKeyCombination(Qt::ShiftModifier, Qt::Key_K)},
    {Key::Comma, Qt::Key_Comma},
    {Key::I, Qt::Key_I},
    {Key::Z, Qt::Key_Z},
    {Key::F11, Qt::Key_F11},
    {Key::Escape, Qt::Key_Escape},
    {Key::L, Qt::Key_L},
    {Key::G, Qt::Key_G},
}};
// clang-format on

}  // namespace

// Searches the table in order and returns the first match as a combined value. For example,
// Key::ShiftK gives Qt::SHIFT | Qt::Key_K. A key missing from the table gives Qt::Key_unknown.
int qtKey(Key key)
{
    for (const auto& [ours, qt] : QtKeys)
        if (ours == key)
            return qt.toCombined();
    return Qt::Key_unknown;
}

// The comparison uses the combined value, so modifiers must match exactly. A plain K press finds
// Key::K, Shift+K finds only Key::ShiftK, and any other combination gives nullopt.
std::optional<Key> keyOfQt(int qtKey)
{
    for (const auto& [ours, qt] : QtKeys)
        if (qt.toCombined() == qtKey)
            return ours;
    return std::nullopt;
}

// Walks CommandKeys in its own order, so the shortcuts come out in binding order, one sequence for
// each binding of the command.
QList<QKeySequence> shortcutsOf(const Command& command)
{
    QList<QKeySequence> shortcuts;
    for (const CommandKey& binding : CommandKeys)
        if (binding.command == command)
            shortcuts << QKeySequence(qtKey(binding.key));
    return shortcuts;
}

}  // namespace velunor::controls
