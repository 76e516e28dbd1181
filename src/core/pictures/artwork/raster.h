// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include "core/pictures/image.h"

#include <utility>

namespace velunor::artwork {

// A white 24-bit picture with a few hard-edged drawing primitives. Ranges are
// inclusive on both ends, as pixel runs are usually quoted; anything outside
// the picture is silently cut off.
class Raster {
public:
    Raster(int width, int height, Rgb background = rgb(255, 255, 255));

    int width() const { return image_.width(); }
    int height() const { return image_.height(); }

    void set(int x, int y, Rgb colour);

    // Fills columns x0..x1 of rows y0..y1.
    void fill(int x0, int x1, int y0, int y1, Rgb colour);
    void row(int y, int x0, int x1, Rgb colour) { fill(x0, x1, y, y, colour); }
    void column(int x, int y0, int y1, Rgb colour) { fill(x, x, y0, y1, colour); }

    // Paints a character grid: each character of each row is looked up in the
    // key ("W=white, K=black, ...") and written at (x + column, y + row).
    template <typename Lookup>
    void grid(int x, int y, const char* const* rows, int rowCount, Lookup&& colourOf)
    {
        for (int r = 0; r < rowCount; ++r)
            for (int c = 0; rows[r][c] != '\0'; ++c)
                set(x + c, y + r, colourOf(rows[r][c]));
    }

    const Image& image() const& { return image_; }
    Image image() && { return std::move(image_); }

private:
    Image image_;
};

}  // namespace velunor::artwork
