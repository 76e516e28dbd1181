// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include <QImage>
#include <QRgb>
#include <string>

class QWidget;

namespace testing_support {

// Colours as `rgb` reports them (without alpha).
namespace colours {

// The program's colours.
inline constexpr QRgb White = 0xffffff;
inline constexpr QRgb Black = 0x000000;
inline constexpr QRgb Red = 0xff0000;
inline constexpr QRgb Orange = 0xfd871c;   // electron fill
inline constexpr QRgb Blue = 0x0080ff;     // hole fill
inline constexpr QRgb SkyBlue = 0xa6caf0;  // control panel
inline constexpr QRgb ProgramColours[] = {White, Black, Red, Orange, Blue, SkyBlue};

// Colours the program never uses, for test pictures.
inline constexpr QRgb Green = 0x00a000;
inline constexpr QRgb Magenta = 0xff00ff;
inline constexpr QRgb Navy = 0x000080;

}  // namespace colours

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
