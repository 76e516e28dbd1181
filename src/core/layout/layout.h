// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include "core/pictures/geometry.h"
#include "core/scene/control_table.h"

// The sizes the front-ends lay the windows out by, from the windows' tables.
namespace velunor {

// The client areas, in the program's pixels: 816 x 498 and the detail
// window's.
Size mainWindowSize();
Size detailWindowSize();

// The page shows the time controls in a bar this high under the main window.
inline constexpr int TimeBarHeight = 40;
Size pageSize();

// Where a control of a window's table lies in the window's client area: its
// place moved by the panels it lies in, and cut to the client area.
template <class W, class Field>
Rect placeInWindow(std::span<const ControlDescription<W>> controls, const Field& field)
{
    const ControlDescription<W>* description = &descriptionOf(controls, field);
    Rect place{description->properties.left, description->properties.top, description->properties.width,
               description->properties.height};
    for (Panel W::*parent = description->parent; parent; parent = description->parent) {
        description = &descriptionOf(controls, parent);
        place = place.translated({description->properties.left, description->properties.top});
    }
    const Size client = layoutSize(controls);
    const Rect cut = intersect(place, {0, 0, client.width, client.height});
    // A label sizes itself to its caption: only its corner is known.
    return place.empty() ? Rect{place.left, place.top, 0, 0} : cut;
}

}  // namespace velunor
