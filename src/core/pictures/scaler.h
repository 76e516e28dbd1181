// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include "core/pictures/geometry.h"
#include "core/pictures/image.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// A window's picture at the size a front-end shows it, in device pixels: the
// page's canvas, the desktop's window in full screen. At a whole factor k
// every pixel becomes an exact k x k block. Between whole factors the
// picture is enlarged by the next whole factor in exact blocks and then
// reduced smoothly (bilinear) to the size, so that every line keeps its
// width. No enlarged copy is made: each device pixel is worked out from the
// (at most four) picture pixels it takes its colour from, and only the
// device pixels asked for are.
namespace velunor {

class Scaler {
public:
    // The smallest scale: a picture of 816 pixels across is 26 wide at it,
    // as small as a frame on a page is made (a thumbnail of the picture).
    static constexpr double MinimumScale = 1.0 / 32;

    // `scale`: device pixels a picture pixel, at least MinimumScale. The device
    // picture is the picture's size times the scale, rounded, unless
    // `device` gives it (the size a front-end's own rounding gave).
    Scaler(Size source, double scale);
    Scaler(Size source, double scale, Size device);

    Size size() const { return size_; }
    bool whole() const { return whole_ > 0; }
    // What the scaler holds: its taps, a few for each device column and row.
    std::size_t heldBytes() const { return (columns_.capacity() + rows_.capacity()) * sizeof(Tap); }

    // The device pixels that show something of `area` of the picture.
    Rect shown(const Rect& area) const;

    // The device pixels of `device` that lie in size(), row by row, as
    // 0xffRRGGBB: row y of the part at `to + (y - top) * stride`.
    void render(const Image& picture, const Rect& device, Rgb* to, std::size_t stride) const;
    // The same as the bytes red, green, blue, alpha of each pixel (what a
    // canvas takes), each pixel's four read as one word of this machine.
    void renderRgba(const Image& picture, const Rect& device, std::uint32_t* to, std::size_t stride) const;

private:
    // Where a device column (row) takes its colour from: two picture
    // columns and the weight of the second, out of 256.
    struct Tap {
        int first;
        int second;
        int weight;
    };
    std::vector<Tap> taps(int deviceLength, int sourceLength) const;
    template <class Convert>
    void renderRows(const Image& picture, const Rect& device, std::uint32_t* to, std::size_t stride,
                    Convert convert) const;

    Size source_;
    double scale_;
    int whole_;   // the factor when it is whole, else 0
    int factor_;  // the whole factor the picture is first enlarged by
    Size size_;
    std::vector<Tap> columns_;
    std::vector<Tap> rows_;
};

}  // namespace velunor
