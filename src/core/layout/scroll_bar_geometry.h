// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include "core/scene/controls.h"

// The parts of a horizontal scroll bar along its length, in its own pixels
// from its left: an arrow button at each end, as long as the bar is high; the
// track between them; and on it the thumb, as long as an arrow, which stands
// beside the left arrow at position 0 and beside the right one at max. The
// page draws and hit-tests its scroll bar by these; the desktop leaves it to
// its style.
namespace velunor {

enum class ScrollBarPart { SubArrow, SubPage, Thumb, AddPage, AddArrow };

struct ScrollBarGeometry {
    int length;     // the whole bar
    int arrow;      // each arrow button, and the thumb
    int thumbLeft;  // where the thumb begins at the bar's position
};

// The thumb's place at `position` (clamped to 0..max), rounded to the pixel.
int thumbLeft(const ScrollBar& bar, int position);
ScrollBarGeometry scrollBarGeometry(const ScrollBar& bar);

// The part under `x`, at the bar's position.
ScrollBarPart scrollBarPartAt(const ScrollBar& bar, double x);

// The position whose thumb lies nearest to a thumb dragged to `left`.
int positionForThumbAt(const ScrollBar& bar, double left);

}  // namespace velunor
