#include <gtest/gtest.h>

#include "support/pixels.h"

#include <cstdio>

namespace testing_support {

std::string describe(QRgb colour)
{
    char text[32];
    std::snprintf(text, sizeof text, "(%d, %d, %d)", qRed(colour), qGreen(colour), qBlue(colour));
    return text;
}

testing::AssertionResult allPixels(const QImage& image, int x0, int x1, int y0, int y1, QRgb colour)
{
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (rgb(image, x, y) != (colour & 0x00ffffffu))
                return testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << ") is " << describe(rgb(image, x, y))
                       << ", expected " << describe(colour);
    return testing::AssertionSuccess();
}

int countPixels(const QImage& image, int x0, int x1, int y0, int y1, QRgb colour)
{
    int count = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            count += rgb(image, x, y) == (colour & 0x00ffffffu);
    return count;
}

}  // namespace testing_support
