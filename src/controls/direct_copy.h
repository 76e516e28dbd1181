// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include <QImage>
#include <QRect>

class QPainter;

namespace controls {

// Copies `source`, an opaque image that holds `area` (in the painter's
// coordinates) from its top-left corner on, onto the image the painter
// paints on, row by row and only inside the painter's clip, when the painter
// maps straight onto such an image: a window's backing store on the raster
// platforms. That spares the clipped blit its set-up for every area.
//
// Returns false, and copies nothing, when the painter scales, blends, has a
// clip of its own, or paints on anything else; the caller then draws.
bool copyDirectly(QPainter& painter, const QImage& source, const QRect& area);

}  // namespace controls
