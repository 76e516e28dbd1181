// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "core/layout/scroll_bar_geometry.h"

#include <algorithm>
#include <cmath>

namespace velunor {
namespace {

// The arrow buttons and the thumb are square: each is as long as the bar is high.
int arrowOf(const ScrollBar& bar)
{
    return bar.place.height;
}

// How far the thumb travels from position 0 to max.
int travel(const ScrollBar& bar)
{
    // The two arrows and the thumb's own length are taken off, leaving the span the thumb's left
    // edge moves over: ScrollBar1, 121 x 17, gives 121 - 51 = 70 pixels.
    return bar.place.width - 3 * arrowOf(bar);
}

}  // namespace

// For ScrollBar1 (max 3, travel 70), position 1 gives 17 + (140 + 3) / 6 = 17 + 23 = 40, and
// position 3 gives 17 + 70 = 87, beside the right arrow.
int thumbLeft(const ScrollBar& bar, int position)
{
    // With no range, which also avoids dividing by zero, the thumb stays beside the left arrow.
    if (bar.max <= 0)
        return arrowOf(bar);
    position = std::clamp(position, 0, bar.max);
    // Rounded half up, in whole numbers.
    return arrowOf(bar) + (2 * position * travel(bar) + bar.max) / (2 * bar.max);
}

ScrollBarGeometry scrollBarGeometry(const ScrollBar& bar)
{
    return {bar.place.width, arrowOf(bar), thumbLeft(bar, bar.position)};
}

ScrollBarPart scrollBarPartAt(const ScrollBar& bar, double x)
{
    const ScrollBarGeometry parts = scrollBarGeometry(bar);
    if (x < parts.arrow)
        return ScrollBarPart::SubArrow;
    // The arrows are tested before the thumb, so an x on either arrow is never taken for a page.
    if (x >= parts.length - parts.arrow)
        return ScrollBarPart::AddArrow;
    if (x < parts.thumbLeft)
        return ScrollBarPart::SubPage;
    // The thumb covers thumbLeft up to thumbLeft + arrow - 1.
    if (x >= parts.thumbLeft + parts.arrow)
        return ScrollBarPart::AddPage;
    return ScrollBarPart::Thumb;
}

int positionForThumbAt(const ScrollBar& bar, double left)
{
    // Zero travel would divide by zero, so such a bar reports position 0.
    if (bar.max <= 0 || travel(bar) <= 0)
        return 0;
    // The inverse of thumbLeft: on ScrollBar1 a thumb dragged to 40 gives (40 - 17) * 3 / 70 =
    // 0.99 steps, rounded to 1; a drag past either end is clamped.
    const double steps = (left - arrowOf(bar)) * bar.max / travel(bar);
    return std::clamp(static_cast<int>(std::floor(steps + 0.5)), 0, bar.max);
}

}  // namespace velunor
