// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include "core/pictures/image.h"

#include <gtest/gtest.h>

#include <concepts>
#include <string>

// Reading pictures in tests: one set of helpers for every kind of picture the
// tests hold, each read through a small adapter. The core's Image has its
// adapter here, with no toolkit; the desktop's tests add one for QImage
// (tests/support/qimage_pixels.h).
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
inline constexpr velunor::Rgb ProgramColours[] = {White, Black, Red, Orange, Blue, SkyBlue};

// Colours the program never uses, for test pictures.
inline constexpr velunor::Rgb Green = 0x00a000;
inline constexpr velunor::Rgb Magenta = 0xff00ff;
inline constexpr velunor::Rgb Navy = 0x000080;

}  // namespace colours

// How the helpers read one kind of picture: a specialisation gives
//   static int width(const Picture&);
//   static int height(const Picture&);
//   static velunor::Rgb pixel(const Picture&, int x, int y);  // top byte ignored
template <class Picture>
struct PixelAdapter;

template <class Picture>
concept ReadablePicture = requires(const Picture& picture, int x, int y)
{
    {
        PixelAdapter<Picture>::width(picture)
        } -> std::convertible_to<int>;
    {
        PixelAdapter<Picture>::height(picture)
        } -> std::convertible_to<int>;
    {
        PixelAdapter<Picture>::pixel(picture, x, y)
        } -> std::convertible_to<velunor::Rgb>;
};

// A picture seen through its adapter, read-only. It refers to the picture,
// so it lives no longer than the call it is made for: every helper below
// takes one, made on the spot from whatever picture the test holds.
class PixelView {
public:
    template <ReadablePicture Picture>
    PixelView(const Picture& picture)  // implicit: helpers take any readable picture
        : picture_(&picture),
          width_(PixelAdapter<Picture>::width(picture)),
          height_(PixelAdapter<Picture>::height(picture)),
          read_([](const void* held, int x, int y) -> velunor::Rgb {
              return PixelAdapter<Picture>::pixel(*static_cast<const Picture*>(held), x, y);
          })
    {
    }

    int width() const { return width_; }
    int height() const { return height_; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    // The colour of a pixel that lies in the picture, as 0xRRGGBB.
    velunor::Rgb pixel(int x, int y) const { return read_(picture_, x, y) & 0x00ffffffu; }

private:
    const void* picture_;
    int width_;
    int height_;
    velunor::Rgb (*read_)(const void*, int, int);
};

template <>
struct PixelAdapter<velunor::Image> {
    static int width(const velunor::Image& image) { return image.width(); }
    static int height(const velunor::Image& image) { return image.height(); }
    static velunor::Rgb pixel(const velunor::Image& image, int x, int y) { return image.pixel(x, y); }
};

// Colour of a pixel without its top byte, for comparing with the palette.
inline velunor::Rgb rgb(PixelView image, int x, int y)
{
    return image.pixel(x, y);
}

// Grey level of a colour, weighted as the eye sees it (0 black, 255 white).
inline int grey(velunor::Rgb colour)
{
    return (velunor::redOf(colour) * 11 + velunor::greenOf(colour) * 16 + velunor::blueOf(colour) * 5) / 32;
}

// Every pixel of columns x0..x1, rows y0..y1 has the colour; on failure the
// message names the first pixel that differs, or says that the rectangle
// leaves the picture.
testing::AssertionResult allPixels(PixelView image, int x0, int x1, int y0, int y1, velunor::Rgb colour);

// Number of pixels of that colour in the rectangle; a rectangle that leaves
// the picture is a failure of the test, counted as -1.
int countPixels(PixelView image, int x0, int x1, int y0, int y1, velunor::Rgb colour);

// "(r, g, b)".
std::string describe(velunor::Rgb colour);

// The part of the image inside `area` (which must lie in the image), as a
// picture of its own.
velunor::Image cut(PixelView image, const velunor::Rect& area);

}  // namespace testing_support
