// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include <gtest/gtest.h>

#include "support/pixels.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QWidget>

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

QImage onScreen(QWidget& window)
{
    QCoreApplication::processEvents();
    const auto* stored = dynamic_cast<const QImage*>(window.backingStore()->paintDevice());
    if (!stored) {
        ADD_FAILURE() << "the backing store is no image";
        return {};
    }
    const QSize size = window.size() * window.devicePixelRatio();
    return stored->copy(QRect(QPoint(0, 0), size)).convertToFormat(QImage::Format_RGB32);
}

}  // namespace testing_support
