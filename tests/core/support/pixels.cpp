// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "support/pixels.h"

#include <cstdio>

namespace testing_support {
namespace {

// True only for a non-empty rectangle whose two opposite corners both lie in the picture; since
// the rectangle spans between them, every pixel in it does too.
bool holds(const PixelView& image, int x0, int x1, int y0, int y1)
{
    return x0 <= x1 && y0 <= y1 && image.contains(x0, y0) && image.contains(x1, y1);
}

std::string leaves(const PixelView& image, int x0, int x1, int y0, int y1)
{
    return "columns " + std::to_string(x0) + ".." + std::to_string(x1) + ", rows " + std::to_string(y0) + ".." +
           std::to_string(y1) + " are no rectangle in the " + std::to_string(image.width()) + " x " +
           std::to_string(image.height()) + " picture";
}

}  // namespace

std::string describe(velunor::Rgb colour)
{
    char text[32];
    std::snprintf(text, sizeof text, "(%d, %d, %d)", velunor::redOf(colour), velunor::greenOf(colour),
                  velunor::blueOf(colour));
    return text;
}

testing::AssertionResult allPixels(PixelView image, int x0, int x1, int y0, int y1, velunor::Rgb colour)
{
    // A bad rectangle fails the assertion with a message instead of reading outside the picture.
    if (!holds(image, x0, x1, y0, y1))
        return testing::AssertionFailure() << leaves(image, x0, x1, y0, y1);
    // Rows outer, columns inner, so the first differing pixel reported is the first in reading
    // order; the colour is masked to 0xRRGGBB because `pixel` already drops the top byte.
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (image.pixel(x, y) != (colour & 0x00ffffffu))
                return testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is "
                                                   << describe(image.pixel(x, y)) << ", expected " << describe(colour);
    return testing::AssertionSuccess();
}

int countPixels(PixelView image, int x0, int x1, int y0, int y1, velunor::Rgb colour)
{
    if (!holds(image, x0, x1, y0, y1)) {
        // The test is marked failed but keeps running; -1 can never equal a real count.
        ADD_FAILURE() << leaves(image, x0, x1, y0, y1);
        return -1;
    }
    int count = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            count += image.pixel(x, y) == (colour & 0x00ffffffu);
    return count;
}

velunor::Image cut(PixelView image, const velunor::Rect& area)
{
    if (!velunor::Rect{0, 0, image.width(), image.height()}.contains(area)) {
        // `leaves` takes inclusive ends, so the exclusive right and bottom edges are reduced by
        // one.
        ADD_FAILURE() << leaves(image, area.left, area.right() - 1, area.top, area.bottom() - 1);
        return {};
    }
    velunor::Image part(area.width, area.height);
    for (int y = 0; y < part.height(); ++y)
        for (int x = 0; x < part.width(); ++x)
            part.setPixel(x, y, 0xff000000u | image.pixel(area.left + x, area.top + y));
    return part;
}

}  // namespace testing_support
