// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
// The icon at every shipped size: a whole-factor enlargement of its pixel
// grid, every grid pixel a sharp square block, with the electron sprite in it
// pixel for pixel.
#include <gtest/gtest.h>

#include "app/program_icon.h"
#include "controls/core_image.h"
#include "core/pictures/artwork/palette.h"
#include "core/pictures/artwork/sprites.h"

namespace {

using velunor::desktop::iconImage;
namespace colour = velunor::artwork::colour;

int countColour(const QImage& image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == (colour | 0xff000000u);
    return count;
}

bool transparentAt(const QImage& image, int x, int y)
{
    return qAlpha(image.pixel(x, y)) == 0;
}

struct Shipped {
    int size;
    int grid;  // the grid it enlarges
};

TEST(ProgramIcon, EveryShippedSizeEnlargesItsGridByAWholeFactor)
{
    for (const Shipped& shipped :
         {Shipped{16, 16}, Shipped{32, 32}, Shipped{48, 16}, Shipped{64, 32}, Shipped{128, 32}, Shipped{256, 32}}) {
        SCOPED_TRACE(shipped.size);
        const QImage icon = iconImage(shipped.size);
        ASSERT_EQ(icon.size(), QSize(shipped.size, shipped.size));
        EXPECT_TRUE(icon.hasAlphaChannel());
        const QImage grid = iconImage(shipped.grid);
        EXPECT_EQ(icon, grid.scaled(icon.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
    }
}

TEST(ProgramIcon, TheElectronSpriteIsShownWholeAndUnscaledInBothGrids)
{
    const int orange = countColour(velunor::controls::toQImage(velunor::artwork::electronSprite()), colour::Orange);
    ASSERT_GT(orange, 0);
    EXPECT_EQ(countColour(iconImage(16), colour::Orange), orange);
    EXPECT_EQ(countColour(iconImage(32), colour::Orange), orange);
}

TEST(ProgramIcon, TheLargeIconIsAWhiteTileWithCutCorners)
{
    const QImage icon = iconImage(32);
    for (auto [x, y] : {std::pair{0, 0}, {31, 0}, {0, 31}, {31, 31}})
        EXPECT_TRUE(transparentAt(icon, x, y)) << x << ", " << y;
    EXPECT_EQ(icon.pixel(16, 0), colour::Black | 0xff000000u);  // the outline
    EXPECT_EQ(icon.pixel(28, 4), colour::White | 0xff000000u);  // the tile
}

// A size that is no multiple of 16 shows the largest whole enlargement that
// fits, centred on a transparent surround.
TEST(ProgramIcon, OtherSizesAreCentredWholeEnlargements)
{
    const QImage icon = iconImage(100);
    ASSERT_EQ(icon.size(), QSize(100, 100));
    const QImage expected = iconImage(96);  // the 32-px grid three times
    EXPECT_EQ(icon.copy(2, 2, 96, 96), expected);
    for (int i = 0; i < 100; ++i) {
        EXPECT_TRUE(transparentAt(icon, i, 0) && transparentAt(icon, i, 99) && transparentAt(icon, 0, i) &&
                    transparentAt(icon, 99, i));
    }
    EXPECT_TRUE(iconImage(0).isNull());
}

}  // namespace
