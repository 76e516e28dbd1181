// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "core/pictures/artwork/dash_strips.h"

#include "core/pictures/artwork/palette.h"
#include "core/pictures/artwork/raster.h"

namespace velunor::artwork {
namespace {

constexpr int DashLength = FlowDashPeriod / 2;

// Red dashes over offsets 0..lastRed along the length, the rest white.
Image drawStrip(int width, int height, bool vertical, int lastRed)
{
    Raster r(width, height);
    for (int start = 0; start <= lastRed; start += FlowDashPeriod) {
        const int end = start + DashLength - 1;
        if (vertical)
            r.fill(0, width - 1, start, end, colour::Red);
        else
            r.fill(start, end, 0, height - 1, colour::Red);
    }
    return std::move(r).image();
}

}  // namespace

Image verticalDashStrip()
{
    // 1552 rows: the last row (the key pixel's) falls in a white stretch.
    return drawStrip(15, 1552, true, 1551);
}

Image horizontalDashStrip()
{
    // The pattern ends with the dash at 1536..1543; the rest is white. The
    // bottom-left pixel, where the pattern would put red, is the one white key.
    Image strip = drawStrip(3000, 15, false, 1543);
    strip.setPixel(0, 14, colour::White);
    return strip;
}

}  // namespace velunor::artwork
