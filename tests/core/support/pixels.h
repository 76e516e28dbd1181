// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include "core/image.h"

#include <gtest/gtest.h>

#include <string>

// Reading the core's pictures in tests, without any toolkit.
namespace testing_support {

// Colours as `rgb` reports them (0xRRGGBB, without the top byte).
namespace colours {

// The program's colours.
inline constexpr velunor::Rgb White = 0xffffff;
inline constexpr velunor::Rgb Black = 0x000000;
inline constexpr velunor::Rgb Red = 0xff0000;
inline constexpr velunor::Rgb Orange = 0xfd871c;   // electron fill
inline constexpr velunor::Rgb Blue = 0x0080ff;     // hole fill
inline constexpr velunor::Rgb SkyBlue = 0xa6caf0;  // control panel

}  // namespace colours

// Colour of a pixel without its top byte, for comparing with the palette.
inline velunor::Rgb rgb(const velunor::Image& image, int x, int y) { return image.pixel(x, y) & 0x00ffffffu; }

// Grey level of a colour, weighted as the eye sees it (0 black, 255 white).
inline int grey(velunor::Rgb colour)
{
    return (velunor::redOf(colour) * 11 + velunor::greenOf(colour) * 16 + velunor::blueOf(colour) * 5) / 32;
}

// Every pixel of columns x0..x1, rows y0..y1 has the colour; on failure the
// message names the first pixel that differs.
testing::AssertionResult allPixels(const velunor::Image& image, int x0, int x1, int y0, int y1,
                                   velunor::Rgb colour);

// Number of pixels of that colour in the rectangle.
int countPixels(const velunor::Image& image, int x0, int x1, int y0, int y1, velunor::Rgb colour);

std::string describe(velunor::Rgb colour);

// The part of the image inside `area` (which must lie in the image), as a
// picture of its own.
velunor::Image cut(const velunor::Image& image, const velunor::Rect& area);

}  // namespace testing_support
