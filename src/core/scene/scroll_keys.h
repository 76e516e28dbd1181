// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

// How a scroll bar answers its keys. It needs nothing but the scroll bar's
// position and range, so a front-end's scroll bar control can follow the
// same rule as the scene without knowing anything else of it.
namespace velunor {

// The keys a scroll bar answers to.
enum class ScrollKey { Left, Right, Up, Down, PageUp, PageDown, Home, End };

// Where a key moves a scroll bar at `position` within 0..max: the arrows and
// Page Up/Down by one step (left and up towards 0), Home to 0 and End to max.
int positionAfterKey(int position, int max, ScrollKey key);

}  // namespace velunor
