// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include "core/pictures/geometry.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace velunor {

// A 24-bit colour as 0xffRRGGBB: the top byte always 0xff, so that a row of
// them in memory has the bytes of a 32-bit RGB image (Qt's Format_RGB32 on
// little- and big-endian machines alike, and the page's canvas after a swap
// of red and blue).
using Rgb = std::uint32_t;

constexpr Rgb rgb(int red, int green, int blue)
{
    return 0xff000000u | (static_cast<Rgb>(red & 0xff) << 16) | (static_cast<Rgb>(green & 0xff) << 8) |
           static_cast<Rgb>(blue & 0xff);
}
constexpr int redOf(Rgb colour)
{
    return static_cast<int>((colour >> 16) & 0xff);
}
constexpr int greenOf(Rgb colour)
{
    return static_cast<int>((colour >> 8) & 0xff);
}
constexpr int blueOf(Rgb colour)
{
    return static_cast<int>(colour & 0xff);
}

// An opaque picture of `width` x `height` pixels, rows top to bottom, each
// row left to right with no padding. A default-made image has no pixel.
class Image {
public:
    Image() = default;
    Image(int width, int height, Rgb fill = rgb(255, 255, 255))
        : width_(width > 0 && height > 0 ? width : 0),
          height_(width > 0 && height > 0 ? height : 0),
          pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill)
    {
    }

    int width() const { return width_; }
    int height() const { return height_; }
    Size size() const { return {width_, height_}; }
    Rect rect() const { return {0, 0, width_, height_}; }
    bool isNull() const { return pixels_.empty(); }

    Rgb pixel(int x, int y) const { return pixels_[index(x, y)]; }
    void setPixel(int x, int y, Rgb colour) { pixels_[index(x, y)] = colour; }
    bool valid(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    Rgb* row(int y) { return pixels_.data() + index(0, y); }
    const Rgb* row(int y) const { return pixels_.data() + index(0, y); }
    const Rgb* data() const { return pixels_.data(); }
    Rgb* data() { return pixels_.data(); }
    std::size_t bytesPerRow() const { return static_cast<std::size_t>(width_) * sizeof(Rgb); }

    void fill(Rgb colour) { std::fill(pixels_.begin(), pixels_.end(), colour); }
    // Fills the part of `area` that lies in the image.
    void fill(const Rect& area, Rgb colour)
    {
        const Rect part = intersect(area, rect());
        for (int y = part.top; y < part.bottom(); ++y)
            std::fill(row(y) + part.left, row(y) + part.right(), colour);
    }

    friend bool operator==(const Image&, const Image&) = default;

private:
    std::size_t index(int x, int y) const
    {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
    }

    int width_ = 0;
    int height_ = 0;
    std::vector<Rgb> pixels_;
};

}  // namespace velunor
