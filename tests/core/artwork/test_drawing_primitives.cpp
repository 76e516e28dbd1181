// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include <gtest/gtest.h>

#include "core/pictures/artwork/monotone_cubic.h"
#include "core/pictures/artwork/palette.h"
#include "core/pictures/artwork/raster.h"
#include "support/pixels.h"

#include <vector>

using testing_support::allPixels;
using testing_support::countPixels;
using velunor::artwork::EndSlopes;
using velunor::artwork::MonotoneCubic;
using velunor::artwork::Raster;
namespace colour = velunor::artwork::colour;

namespace {

// A fill is cut off at the picture's edges; one that lies wholly outside
// paints nothing, on whichever side it lies.
TEST(Raster, FillsAreCutOffAtThePictureEdges)
{
    struct Case {
        int x0, x1, y0, y1;
        int painted;
    };
    // clang-format off
    const Case cases[] = {
        {-3, 1, -3, 1, 4},     // over the top-left corner
        {8, 12, 8, 12, 4},     // over the bottom-right corner
        {-5, 15, 4, 4, 10},    // a row across the whole width and beyond
        {12, 14, 0, 9, 0},     // right of the picture
        {-4, -1, 0, 9, 0},     // left of it
        {0, 9, 10, 11, 0},     // below it
        {0, 9, -2, -1, 0},     // above it
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x0 << ".." << c.x1 << ", " << c.y0 << ".." << c.y1);
        Raster raster(10, 10);
        raster.fill(c.x0, c.x1, c.y0, c.y1, colour::Black);
        EXPECT_EQ(countPixels(raster.image(), 0, 9, 0, 9, colour::Black), c.painted);
    }
}

// Knots with a level stretch between two falls: the curve passes through
// every knot, stays level between the equal knots, never leaves the range of
// the two knots around it, and keeps falling where they fall.
TEST(MonotoneCubic, PassesThroughItsKnotsWithoutOvershoot)
{
    const std::vector<double> t{0, 2, 3, 7, 8, 12};
    const std::vector<double> v{10, 9, 5, 5, 1, 0};
    for (EndSlopes ends : {EndSlopes::Level, EndSlopes::OneSided}) {
        const MonotoneCubic curve(t, v, ends);
        std::size_t segment = 0;
        double previous = v.front();
        for (int i = 0; i <= 1200; ++i) {
            const double at = i / 100.0;
            const double value = curve.at(at, segment);
            SCOPED_TRACE(at);
            for (std::size_t k = 0; k < t.size(); ++k) {
                if (at == t[k]) {
                    EXPECT_DOUBLE_EQ(value, v[k]);
                }
            }
            EXPECT_LE(value, v[segment] + 1e-12);
            EXPECT_GE(value, v[segment + 1] - 1e-12);
            EXPECT_LE(value, previous + 1e-12);
            if (at > 3 && at < 7) {
                EXPECT_DOUBLE_EQ(value, 5);
            }
            previous = value;
        }
    }
}

// The end rule: level ends arrive flat, so just inside an end the curve
// hardly differs from the end knot; one-sided ends keep the end segment's
// fall, and two knots give the straight line between them.
TEST(MonotoneCubic, EndRuleSetsTheSlopeAtTheEnds)
{
    const std::vector<double> t{0, 4, 8};
    const std::vector<double> v{0, 4, 8};
    const MonotoneCubic level(t, v, EndSlopes::Level);
    const MonotoneCubic oneSided(t, v, EndSlopes::OneSided);
    EXPECT_LT(level.at(0, 0.01), 0.01 * 0.01 * 4 * 3);  // no first-order term
    EXPECT_NEAR(oneSided.at(0, 0.01), 0.04, 1e-12);     // the straight line's 1 per unit

    const MonotoneCubic two({1, 3}, {2, 6}, EndSlopes::OneSided);
    for (double s : {0.0, 0.25, 0.5, 0.75, 1.0})
        EXPECT_NEAR(two.at(0, s), 2 + 4 * s, 1e-12) << s;
}

}  // namespace
