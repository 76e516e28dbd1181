// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "core/pictures/artwork/raster.h"

#include <algorithm>

namespace velunor::artwork {

Raster::Raster(int width, int height, Rgb background) : image_(width, height, background)
{
}

void Raster::set(int x, int y, Rgb colour)
{
    // Pixels outside the picture are dropped, so callers such as the round pen can draw near the
    // edges without checking bounds.
    if (x >= 0 && y >= 0 && x < width() && y < height())
        image_.setPixel(x, y, colour);
}

void Raster::fill(int x0, int x1, int y0, int y1, Rgb colour)
{
    // Each range is clipped to the picture first; a reversed or fully outside row range leaves the
    // loop below empty.
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, width() - 1);
    y1 = std::min(y1, height() - 1);
    // Needed so that std::fill is never given a start pointer past its end.
    if (x0 > x1)
        return;
    for (int y = y0; y <= y1; ++y) {
        Rgb* line = image_.row(y);
        std::fill(line + x0, line + x1 + 1, colour);
    }
}

}  // namespace velunor::artwork
