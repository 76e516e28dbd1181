// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include "core/geometry.h"
#include "core/image.h"

#include <cstdint>
#include <span>
#include <vector>

// A window's picture at the size the page shows it, in device pixels, as a
// canvas takes them (red, green, blue, alpha). At a whole factor k every
// pixel becomes an exact k x k block. Between whole factors the picture is
// enlarged by the next whole factor in exact blocks and then reduced
// smoothly (bilinear) to the size, so that every line keeps its width.
namespace velunor::web {

class Scaler {
public:
    // `scale`: device pixels a picture pixel, at least 1/8.
    Scaler(Size source, double scale);

    Size size() const { return size_; }
    bool whole() const { return whole_ > 0; }

    // The device pixels that show something of `area` of the picture.
    Rect shown(const Rect& area) const;

    // Appends the device pixels of `area` (as shown() gives it) to `rgba`,
    // row by row.
    void render(const Image& picture, const Rect& area, std::vector<std::uint8_t>& rgba) const;

private:
    // Where a device column (row) takes its colour from: two picture
    // columns and the weight of the second, out of 256.
    struct Tap {
        int first;
        int second;
        int weight;
    };
    std::vector<Tap> taps(int deviceLength, int sourceLength) const;

    Size source_;
    double scale_;
    int whole_;   // the factor when it is whole, else 0
    int factor_;  // the whole factor the picture is first enlarged by
    Size size_;
    std::vector<Tap> columns_;
    std::vector<Tap> rows_;
};

}  // namespace velunor::web
