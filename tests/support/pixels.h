// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include <QImage>
#include <QRgb>
#include <string>

class QWidget;

namespace testing_support {

// Colour of a pixel without its alpha, for comparing with the palette.
inline QRgb rgb(const QImage& image, int x, int y) { return image.pixel(x, y) & 0x00ffffffu; }

// Every pixel of columns x0..x1, rows y0..y1 has the colour; on failure the
// message names the first pixel that differs.
testing::AssertionResult allPixels(const QImage& image, int x0, int x1, int y0, int y1, QRgb colour);

// Number of pixels of that colour in the rectangle.
int countPixels(const QImage& image, int x0, int x1, int y0, int y1, QRgb colour);

std::string describe(QRgb colour);

// What a window's backing store holds once pending events (repaints among
// them) are handled, in device pixels: what the desktop is given to show.
QImage onScreen(QWidget& window);

}  // namespace testing_support
