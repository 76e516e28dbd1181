// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include <gtest/gtest.h>

#include "core/pictures/artwork/characteristic_graphs.h"
#include "core/pictures/artwork/palette.h"
#include "support/pixels.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <vector>

using testing_support::allPixels;
using testing_support::countPixels;
using testing_support::cut;
using testing_support::rgb;
using velunor::artwork::characteristicGraph;
namespace colour = velunor::artwork::colour;

namespace {

constexpr int Width = 196;
constexpr int Height = 177;

// A pixel of a 24-bit picture, opaque like the palette colours.
velunor::Rgb pixel(const velunor::Image& image, int x, int y)
{
    return image.pixel(x, y);
}

// Pixel runs of the base drawing, inclusive on both ends.
struct Block {
    int x0, x1, y0, y1;
};

// Everything black that all four pictures share, apart from the forward
// branch between rows 6 and 57 (checked on its own below).
// clang-format off
constexpr Block SharedBlack[] = {
    // U axis and its rounding pixels.
    {10, 189, 63, 65}, {9, 9, 64, 64}, {190, 190, 64, 64},
    // I axis and its rounding pixels.
    {147, 149, 5, 164}, {148, 148, 4, 4}, {148, 148, 165, 165},
    // Voltage ticks above the U axis.
    {122, 122, 61, 62}, {97, 97, 61, 62}, {72, 72, 61, 62}, {47, 47, 61, 62},
    // Current ticks right of the I axis.
    {150, 151, 84, 84}, {150, 151, 104, 104}, {150, 151, 124, 124}, {150, 151, 144, 144},
    // Forward branch where it leaves the origin.
    {150, 159, 62, 62}, {157, 160, 61, 61}, {159, 161, 60, 60}, {160, 162, 59, 59},
    {161, 163, 58, 58},
    // Reverse branch (row 66 and (100, 68) differ per picture, see below).
    {101, 144, 66, 66}, {77, 122, 67, 67}, {75, 99, 68, 68},
    // Knee.
    {74, 77, 69, 69}, {74, 75, 70, 71},
    // Breakdown branch.
    {73, 74, 72, 91}, {72, 73, 92, 112}, {71, 72, 113, 133}, {70, 71, 134, 154}, {69, 70, 155, 166},
};
// clang-format on

// The red mark of each step, drawn over the black.
// clang-format off
const std::vector<Block> RedMarks[4] = {
    {{148, 148, 61, 67}, {145, 151, 64, 64}},
    {{122, 122, 64, 70}, {119, 149, 67, 67}},
    {{97, 97, 64, 71}, {94, 149, 68, 68}},
    {{72, 72, 64, 102}, {69, 149, 99, 99}},
};
// clang-format on

// The forward branch's free part: left column of its 2-px run at the rows
// fixed by the drawing; between them it runs straight.
struct Anchor {
    int y, x;
};
// clang-format off
constexpr Anchor ForwardAnchors[] = {
    {57, 162}, {55, 163}, {50, 165}, {45, 167}, {40, 169}, {35, 170},
    {30, 172}, {25, 173}, {20, 174}, {15, 176}, {10, 177}, {6, 178},
};
// clang-format on
// A box of pixels, inclusive on all four edges.
struct Box {
    int left, right, top, bottom;

    bool contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
    velunor::Rect rect() const { return {left, top, right - left + 1, bottom - top + 1}; }
    friend bool operator==(const Box&, const Box&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Box& b)
    {
        return out << "columns " << b.left << ".." << b.right << ", rows " << b.top << ".." << b.bottom;
    }
};

const Box ForwardArea{150, Width - 1, 6, 57};

// The texts: whole boxes, and the boxes of the parts of the axis names (the
// parts span their columns; their rows lie within the whole box).
struct TextBox {
    const char* text;
    Box box;
};
Box box(int x0, int x1, int y0, int y1)
{
    return {x0, x1, y0, y1};
}

// clang-format off
const TextBox Texts[] = {
    {"3", box(120, 124, 51, 58)},   {"6", box(95, 99, 51, 58)},     {"9", box(70, 74, 51, 58)},
    {"12", box(42, 52, 51, 58)},    {"10", box(154, 164, 80, 87)},  {"20", box(154, 164, 101, 108)},
    {"30", box(154, 164, 120, 127)}, {"40", box(154, 164, 139, 146)},
    {"U/V", box(5, 30, 46, 57)},    {"I/mA", box(157, 187, 160, 171)},
};
// clang-format on
// clang-format off
const TextBox TextParts[] = {
    {"U", box(5, 14, 46, 57)},    {"/", box(15, 20, 46, 57)},   {"V", box(22, 30, 46, 57)},
    {"I", box(157, 160, 160, 171)}, {"/", box(162, 167, 160, 171)}, {"m", box(168, 177, 160, 171)},
    {"A", box(179, 187, 160, 171)},
};
// clang-format on

bool isDark(velunor::Rgb c)
{
    return testing_support::grey(c) < 128;
}
bool isGrey(velunor::Rgb c)
{
    return velunor::redOf(c) == velunor::greenOf(c) && velunor::greenOf(c) == velunor::blueOf(c);
}

bool inText(int x, int y)
{
    return std::any_of(std::begin(Texts), std::end(Texts), [&](const TextBox& t) { return t.box.contains(x, y); });
}

// The picture of a step as the tables above describe it, outside the texts
// and the forward branch's free part.
velunor::Image expectedGraph(int step)
{
    velunor::Image image(Width, Height, colour::White);
    auto paint = [&](const Block& b, velunor::Rgb c) {
        for (int y = b.y0; y <= b.y1; ++y)
            for (int x = b.x0; x <= b.x1; ++x)
                image.setPixel(x, y, c);
    };
    for (const Block& b : SharedBlack)
        paint(b, colour::Black);
    // In the 6 V and 9 V pictures the row-66 run reaches column 98; the 9 V
    // picture lacks (100, 68).
    if (step >= 2)
        paint({98, 100, 66, 66}, colour::Black);
    if (step != 3)
        paint({100, 100, 68, 68}, colour::Black);
    for (const Block& b : RedMarks[step])
        paint(b, colour::Red);
    return image;
}

// The dark pixels' bounding box within an area, if there are any.
std::optional<Box> darkBounds(const velunor::Image& image, const Box& area)
{
    std::optional<Box> bounds;
    for (int y = area.top; y <= area.bottom; ++y)
        for (int x = area.left; x <= area.right; ++x)
            if (isDark(rgb(image, x, y))) {
                if (!bounds)
                    bounds = Box{x, x, y, y};
                bounds->left = std::min(bounds->left, x);
                bounds->right = std::max(bounds->right, x);
                bounds->top = std::min(bounds->top, y);
                bounds->bottom = std::max(bounds->bottom, y);
            }
    return bounds;
}

class GraphOfStep : public testing::TestWithParam<int> {};

INSTANTIATE_TEST_SUITE_P(AllSteps, GraphOfStep, testing::Values(0, 1, 2, 3));

}  // namespace

TEST(CharacteristicGraph, IsA196By177PictureTheSameOnEveryCall)
{
    for (int step = 0; step < 4; ++step) {
        const velunor::Image image = characteristicGraph(step);
        EXPECT_EQ(image.size(), (velunor::Size{Width, Height}));
        EXPECT_TRUE(image == characteristicGraph(step)) << "step " << step;
        // Columns 193-195 are clipped by the control and hold nothing.
        EXPECT_TRUE(allPixels(image, 193, 195, 0, Height - 1, colour::White)) << "step " << step;
    }
}

// Axes, ticks, the fixed parts of the curve and the red mark, pixel by pixel;
// white everywhere else outside the texts, so no red or dark pixel strays.
TEST_P(GraphOfStep, MatchesTheDrawingOutsideTextsAndForwardSlope)
{
    const int step = GetParam();
    const velunor::Image image = characteristicGraph(step);
    const velunor::Image expected = expectedGraph(step);
    int mismatches = 0;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            if (inText(x, y) || ForwardArea.contains(x, y))
                continue;
            if (rgb(image, x, y) != rgb(expected, x, y) && ++mismatches <= 10)
                ADD_FAILURE() << "step " << step << ": pixel (" << x << ", " << y << ") is "
                              << testing_support::describe(rgb(image, x, y)) << ", expected "
                              << testing_support::describe(rgb(expected, x, y));
        }
    EXPECT_EQ(mismatches, 0);
}

TEST_P(GraphOfStep, RedMarksTheOperatingPointOnly)
{
    const int step = GetParam();
    const velunor::Image image = characteristicGraph(step);
    int markPixels = 0;
    for (const Block& b : RedMarks[step]) {
        EXPECT_TRUE(allPixels(image, b.x0, b.x1, b.y0, b.y1, colour::Red));
        markPixels += (b.x1 - b.x0 + 1) * (b.y1 - b.y0 + 1);
    }
    // The two lines cross in one pixel.
    EXPECT_EQ(countPixels(image, 0, Width - 1, 0, Height - 1, colour::Red), markPixels - 1);
}

// Rows 6-57 of the forward branch: one 2-px black run per row, exactly at
// the fixed rows, in between never outside its neighbours and joined to the
// rows above and below.
TEST_P(GraphOfStep, ForwardBranchRisesStraightBetweenItsFixedRows)
{
    const velunor::Image image = characteristicGraph(GetParam());
    int previousLeft = 161;  // row 58: columns 161-163
    for (int y = 57; y >= 6; --y) {
        std::vector<int> black;
        for (int x = ForwardArea.left; x <= ForwardArea.right; ++x) {
            const velunor::Rgb c = pixel(image, x, y);
            ASSERT_TRUE(c == colour::White || c == colour::Black) << "(" << x << ", " << y << ")";
            if (c == colour::Black)
                black.push_back(x);
        }
        ASSERT_EQ(black.size(), 2u) << "row " << y;
        const int left = black[0];
        EXPECT_EQ(black[1], left + 1) << "row " << y;
        EXPECT_LE(std::abs(left - previousLeft), 1) << "row " << y;
        previousLeft = left;

        const Anchor* below = nullptr;
        const Anchor* above = nullptr;
        for (const Anchor& a : ForwardAnchors) {
            if (a.y >= y)
                below = &a;
            if (a.y <= y && !above)
                above = &a;
        }
        if (below->y == y) {
            EXPECT_EQ(left, below->x) << "row " << y;
        } else {
            EXPECT_GE(left, below->x) << "row " << y;
            EXPECT_LE(left, above->x) << "row " << y;
        }
    }
    EXPECT_TRUE(allPixels(image, 150, Width - 1, 0, 5, colour::White));
}

// Each text reaches every edge of its box with dark pixels, and all it draws
// is black or grey.
TEST_P(GraphOfStep, TextsFillTheirBoxes)
{
    const velunor::Image image = characteristicGraph(GetParam());
    for (const TextBox& t : Texts) {
        const std::optional<Box> bounds = darkBounds(image, t.box);
        ASSERT_TRUE(bounds) << t.text;
        EXPECT_EQ(*bounds, t.box) << t.text;
        for (int y = t.box.top; y <= t.box.bottom; ++y)
            for (int x = t.box.left; x <= t.box.right; ++x)
                ASSERT_TRUE(isGrey(rgb(image, x, y))) << t.text << " at (" << x << ", " << y << ")";
    }
    for (const TextBox& part : TextParts) {
        const std::optional<Box> bounds = darkBounds(image, part.box);
        ASSERT_TRUE(bounds) << part.text;
        EXPECT_EQ(bounds->left, part.box.left) << part.text;
        EXPECT_EQ(bounds->right, part.box.right) << part.text;
    }
    // Between the parts of an axis name there is nothing but the gaps' white.
    EXPECT_TRUE(allPixels(image, 21, 21, 46, 57, colour::White));
    EXPECT_TRUE(allPixels(image, 161, 161, 160, 171, colour::White));
    EXPECT_TRUE(allPixels(image, 178, 178, 160, 171, colour::White));
}

// The slash of each axis name: 12 rows of exactly two black pixels side by
// side, leaning right as it rises, from the box's right edge at the top to
// its left edge at the bottom; no grey.
TEST_P(GraphOfStep, SlashIsASolidTwoPixelStroke)
{
    const velunor::Image image = characteristicGraph(GetParam());
    for (const Box& slash : {box(15, 20, 46, 57), box(162, 167, 160, 171)}) {
        int previousLeft = slash.right - 1;
        for (int y = slash.top; y <= slash.bottom; ++y) {
            std::vector<int> black;
            for (int x = slash.left; x <= slash.right; ++x) {
                const velunor::Rgb c = pixel(image, x, y);
                ASSERT_TRUE(c == colour::White || c == colour::Black) << "(" << x << ", " << y << ")";
                if (c == colour::Black)
                    black.push_back(x);
            }
            ASSERT_EQ(black.size(), 2u) << "row " << y;
            EXPECT_EQ(black[1], black[0] + 1) << "row " << y;
            EXPECT_TRUE(black[0] == previousLeft || black[0] == previousLeft - 1) << "row " << y;
            previousLeft = black[0];
        }
        EXPECT_EQ(previousLeft, slash.left);
    }
}

// The few pixels in which the base drawings differ: the reverse branch's
// row-66 run reaches column 98 at 6 V and 9 V, and the 9 V picture lacks
// (100, 68) (which the 6 V picture's red mark covers).
TEST(CharacteristicGraph, SixAndNineVoltPicturesDifferInTheReverseBranch)
{
    struct Case {
        int x, y;
        velunor::Rgb atStep[4];
    };
    // clang-format off
    const Case cases[] = {
        {98, 66, {colour::White, colour::White, colour::Black, colour::Black}},
        {100, 66, {colour::White, colour::White, colour::Black, colour::Black}},
        {101, 66, {colour::Black, colour::Black, colour::Black, colour::Black}},
        {97, 66, {colour::White, colour::White, colour::Red, colour::White}},
        {100, 68, {colour::Black, colour::Black, colour::Red, colour::White}},
        {99, 68, {colour::Black, colour::Black, colour::Red, colour::Black}},
    };
    // clang-format on
    for (const Case& c : cases)
        for (int step = 0; step < 4; ++step)
            EXPECT_EQ(pixel(characteristicGraph(step), c.x, c.y), c.atStep[step])
                << "(" << c.x << ", " << c.y << ") at step " << step;
}

// Apart from the marks and those pixels, the four pictures are one drawing.
TEST(CharacteristicGraph, PicturesShareTheirTexts)
{
    const velunor::Image base = characteristicGraph(0);
    for (int step = 1; step < 4; ++step) {
        const velunor::Image image = characteristicGraph(step);
        for (const TextBox& t : Texts)
            EXPECT_TRUE(cut(base, t.box.rect()) == cut(image, t.box.rect())) << t.text << " at step " << step;
        EXPECT_TRUE(cut(base, ForwardArea.rect()) == cut(image, ForwardArea.rect())) << "step " << step;
    }
}
