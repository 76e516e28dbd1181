// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include "core/input/key_bindings.h"

#include <QKeySequence>
#include <QList>

#include <optional>

// The core's keys as Qt's.
namespace velunor::controls {

// A key with its modifiers, as QKeyCombination::toCombined() has it (Shift+K
// is Qt::SHIFT | Qt::Key_K; a key alone has none).
int qtKey(Key key);
std::optional<Key> keyOfQt(int qtKey);

// The shortcuts of a window-wide command, its first key first (none for a
// command no key asks).
QList<QKeySequence> shortcutsOf(const Command& command);

}  // namespace velunor::controls
