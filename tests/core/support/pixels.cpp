// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "support/pixels.h"

#include <cstdio>

namespace testing_support {

std::string describe(velunor::Rgb colour)
{
    char text[32];
    std::snprintf(text, sizeof text, "(%d, %d, %d)", velunor::redOf(colour), velunor::greenOf(colour),
                  velunor::blueOf(colour));
    return text;
}

testing::AssertionResult allPixels(const velunor::Image& image, int x0, int x1, int y0, int y1,
                                   velunor::Rgb colour)
{
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (rgb(image, x, y) != (colour & 0x00ffffffu))
                return testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << ") is " << describe(rgb(image, x, y))
                       << ", expected " << describe(colour);
    return testing::AssertionSuccess();
}

int countPixels(const velunor::Image& image, int x0, int x1, int y0, int y1, velunor::Rgb colour)
{
    int count = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            count += rgb(image, x, y) == (colour & 0x00ffffffu);
    return count;
}

velunor::Image cut(const velunor::Image& image, const velunor::Rect& area)
{
    EXPECT_TRUE(image.rect().contains(area));
    velunor::Image part(area.width, area.height);
    for (int y = 0; y < part.height(); ++y)
        for (int x = 0; x < part.width(); ++x)
            part.setPixel(x, y, image.pixel(area.left + x, area.top + y));
    return part;
}

}  // namespace testing_support
