// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "artwork/raster.h"

#include <algorithm>

namespace artwork {

Raster::Raster(int width, int height, QRgb background)
    : image_(width, height, QImage::Format_RGB32)
{
    image_.fill(background);
}

void Raster::set(int x, int y, QRgb colour)
{
    if (x >= 0 && y >= 0 && x < width() && y < height())
        image_.setPixel(x, y, colour);
}

void Raster::fill(int x0, int x1, int y0, int y1, QRgb colour)
{
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, width() - 1);
    y1 = std::min(y1, height() - 1);
    if (x0 > x1)
        return;
    for (int y = y0; y <= y1; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
        std::fill(line + x0, line + x1 + 1, colour);
    }
}

}  // namespace artwork
