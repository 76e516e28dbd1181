// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include <gtest/gtest.h>

#include "core/pictures/artwork/detail_closeup.h"
#include "core/pictures/artwork/sprites.h"
#include "support/pixels.h"

#include <cmath>
#include <set>
#include <vector>

using testing_support::allPixels;
using testing_support::countPixels;
using testing_support::rgb;
using namespace testing_support::colours;

namespace {

constexpr int Width = 345;
constexpr int Height = 333;

const velunor::Image& closeUp()
{
    static const velunor::Image image = velunor::artwork::detailCloseUp();
    return image;
}

const velunor::Image& withArrow()
{
    static const velunor::Image image = velunor::artwork::detailCloseUpWithArrow();
    return image;
}

bool isBlack(const velunor::Image& image, int x, int y)
{
    return x >= 0 && x < image.width() && y >= 0 && y < image.height() && rgb(image, x, y) == Black;
}

struct BlackRun {
    int first;
    int last;
    double middle() const { return (first + last) / 2.0; }
    int length() const { return last - first + 1; }
};

// The black runs of one row, left to right.
std::vector<BlackRun> blackRuns(const velunor::Image& image, int y)
{
    std::vector<BlackRun> runs;
    for (int x = 0; x < image.width(); ++x) {
        if (!isBlack(image, x, y))
            continue;
        BlackRun run{x, x};
        while (isBlack(image, run.last + 1, y))
            ++run.last;
        runs.push_back(run);
        x = run.last;
    }
    return runs;
}

struct CentrePoint {
    double x;
    double y;
};

// The centre-line points of the two band edges of the close-up.
// clang-format off
const CentrePoint ConductionPoints[] = {
    {0, 13.5}, {134, 13.5}, {138, 15}, {142, 16.5}, {146, 18.5}, {148, 21}, {150, 25.5},
    {152, 28.5}, {154, 32.5}, {157.6, 40}, {199.3, 240}, {202, 248}, {204, 255}, {206, 258},
    {208, 261}, {210, 264}, {212, 265.5}, {216, 267.5}, {220, 269}, {226, 269.5}, {344, 269.5},
};
// clang-format on
// clang-format off
const CentrePoint ValencePoints[] = {
    {0, 69.5}, {130, 69.5}, {134, 70.5}, {138, 72.5}, {142, 74.5}, {144, 79}, {146, 81},
    {148, 84}, {150, 90.5}, {153.2, 96}, {194.9, 296}, {198, 307.5}, {200, 310.5}, {202, 313.5},
    {204, 318}, {206, 319.5}, {210, 321.5}, {212, 323}, {216, 324}, {220, 324.5}, {344, 324.5},
};
// clang-format on

// ---------------------------------------------------------------------------
// Both pictures

TEST(DetailCloseUp, BothPicturesAre345By333AndTheSameOnEveryCall)
{
    EXPECT_EQ(closeUp().size(), (velunor::Size{Width, Height}));
    EXPECT_EQ(withArrow().size(), (velunor::Size{Width, Height}));
    EXPECT_TRUE(velunor::artwork::detailCloseUp() == closeUp());
    EXPECT_TRUE(velunor::artwork::detailCloseUpWithArrow() == withArrow());
}

TEST(DetailCloseUp, UsesOnlyItsColoursAndLeavesTheCutOffRowsWhite)
{
    std::set<velunor::Rgb> plain, arrow;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            plain.insert(rgb(closeUp(), x, y));
            arrow.insert(rgb(withArrow(), x, y));
        }
    EXPECT_EQ(plain, (std::set<velunor::Rgb>{White, Black}));
    EXPECT_EQ(arrow, (std::set<velunor::Rgb>{White, Black, Red}));
    EXPECT_TRUE(allPixels(closeUp(), 0, Width - 1, Height - 4, Height - 1, White));
    EXPECT_TRUE(allPixels(withArrow(), 0, Width - 1, Height - 4, Height - 1, White));
}

// ---------------------------------------------------------------------------
// The curves of the plain close-up

TEST(DetailCloseUp, FlatLevelsAreExactlyFourRows)
{
    struct Level {
        const char* name;
        int x0, x1;        // columns checked
        int band0, band1;  // rows searched for black
        int top;           // first of the four black rows
    };
    // clang-format off
    const Level levels[] = {
        {"conduction, left", 0, 134, 0, 45, 12},
        {"conduction, right", 226, 344, 245, 300, 268},
        {"valence, left", 0, 130, 40, 100, 68},
        {"valence, right", 220, 344, 300, Height - 1, 323},
    };
    // clang-format on
    for (const Level& level : levels) {
        SCOPED_TRACE(level.name);
        EXPECT_TRUE(allPixels(closeUp(), level.x0, level.x1, level.top, level.top + 3, Black));
        for (int x = level.x0; x <= level.x1; ++x)
            ASSERT_EQ(countPixels(closeUp(), x, x, level.band0, level.band1, Black), 4) << "column " << x;
    }
}

TEST(DetailCloseUp, StraightDropsFollowTheirLinesFourToFiveColumnsWide)
{
    struct Drop {
        const char* name;
        double x0, slope;
        int yTop, yBottom;
    };
    // clang-format off
    const Drop drops[] = {
        {"conduction", 149.3, 0.2086, 40, 240},
        {"valence", 133.2, 0.2085, 96, 296},
    };
    // clang-format on
    for (const Drop& drop : drops) {
        SCOPED_TRACE(drop.name);
        int previousFirst = -1;
        for (int y = drop.yTop; y <= drop.yBottom; ++y) {
            const double centre = drop.x0 + drop.slope * y;
            std::vector<BlackRun> near;
            for (const BlackRun& run : blackRuns(closeUp(), y))
                if (run.last >= centre - 8 && run.first <= centre + 8)
                    near.push_back(run);
            ASSERT_EQ(near.size(), 1u) << "row " << y;
            EXPECT_GE(near[0].length(), 4) << "row " << y;
            EXPECT_LE(near[0].length(), 5) << "row " << y;
            EXPECT_NEAR(near[0].middle(), centre, 1.0) << "row " << y;
            // About 4.8 rows per column: the edge never steps by more than one.
            if (previousFirst >= 0) {
                EXPECT_GE(near[0].first - previousFirst, 0) << "row " << y;
                EXPECT_LE(near[0].first - previousFirst, 1) << "row " << y;
            }
            previousFirst = near[0].first;
        }
    }
}

// The line passes within a pixel of every tabulated point: all pixels whose
// centres lie within 1.5 px of it are black, which a 4-px line only manages
// when its centre is less than about half a pixel away.
TEST(DetailCloseUp, CurvesPassThroughTheirCentrePoints)
{
    auto check = [](const char* name, const auto& points) {
        for (const CentrePoint& p : points) {
            SCOPED_TRACE(testing::Message() << name << " (" << p.x << ", " << p.y << ")");
            for (int y = int(std::floor(p.y - 2)); y <= int(std::ceil(p.y + 2)); ++y)
                for (int x = int(std::floor(p.x - 2)); x <= int(std::ceil(p.x + 2)); ++x)
                    if (x >= 0 && x < Width && std::hypot(x - p.x, y - p.y) <= 1.5) {
                        EXPECT_TRUE(isBlack(closeUp(), x, y)) << "pixel (" << x << ", " << y << ")";
                    }
        }
    };
    check("conduction", ConductionPoints);
    check("valence", ValencePoints);
}

// Between their levels both curves only ever move right going down: no
// kink, overshoot or wobble turns an edge of the line back.
TEST(DetailCloseUp, CurvesBendWithoutTurningBack)
{
    struct Stretch {
        const char* name;
        int y0, y1;
        bool rightmost;  // the conduction edge is the right-hand line in every row
    };
    const Stretch stretches[] = {{"conduction", 16, 267, true}, {"valence", 72, 322, false}};
    for (const Stretch& s : stretches) {
        SCOPED_TRACE(s.name);
        BlackRun previous{-1, -1};
        for (int y = s.y0; y <= s.y1; ++y) {
            const std::vector<BlackRun> runs = blackRuns(closeUp(), y);
            ASSERT_FALSE(runs.empty()) << "row " << y;
            const BlackRun run = s.rightmost ? runs.back() : runs.front();
            EXPECT_GE(run.first, previous.first) << "row " << y;
            EXPECT_GE(run.last, previous.last) << "row " << y;
            previous = run;
        }
    }
}

// Each curve is one unbroken line from the left edge to the right edge.
TEST(DetailCloseUp, CurvesAreTwoUnbrokenLinesAcrossThePicture)
{
    std::vector<int> label(Width * Height, -1);
    struct Extent {
        int left = Width, right = -1;
    };
    std::vector<Extent> parts;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            if (!isBlack(closeUp(), x, y) || label[y * Width + x] >= 0)
                continue;
            const int id = int(parts.size());
            parts.push_back({});
            std::vector<velunor::Point> stack{{x, y}};
            label[y * Width + x] = id;
            while (!stack.empty()) {
                const velunor::Point p = stack.back();
                stack.pop_back();
                parts[id].left = std::min(parts[id].left, p.x);
                parts[id].right = std::max(parts[id].right, p.x);
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = p.x + dx, ny = p.y + dy;
                        if (isBlack(closeUp(), nx, ny) && label[ny * Width + nx] < 0) {
                            label[ny * Width + nx] = id;
                            stack.push_back({nx, ny});
                        }
                    }
            }
        }
    ASSERT_EQ(parts.size(), 2u);
    for (const Extent& part : parts) {
        EXPECT_EQ(part.left, 0);
        EXPECT_EQ(part.right, Width - 1);
    }
    EXPECT_NE(label[13 * Width], label[69 * Width]);
}

// ---------------------------------------------------------------------------
// The sprites' paths of the detail window over the close-up

// The sprite controls' Top from their Left, as the detail window places them.
int electronTop(int left)
{
    if (left <= 92)
        return 14;
    if (left <= 112)
        return int(std::nearbyint((left - 93) * 16 / 10.0 + 14));
    if (left <= 157)
        return int(std::nearbyint((left - 106) * 256 / 53.0 + 14));
    if (left <= 164)
        return int(std::nearbyint((left - 158) * 12 / 10.0 + 263));
    return 270;
}

int holeTop(int left)
{
    if (left <= 75)
        return 90;
    if (left <= 91)
        return int(std::nearbyint((left - 76) * 16 / 10.0 + 90));
    return int(std::nearbyint((left - 106) * 256 / 53.0 + 195));
}

// Pixels of a sprite's disc (its non-white pixels) that lie on black in the
// close-up, or with `touching` that lie on or next to black (8-neighbours).
int pixelsUnderDisc(const velunor::Image& sprite, int left, int top, bool touching = false)
{
    int count = 0;
    for (int r = 0; r < 12; ++r)
        for (int c = 0; c < 12; ++c) {
            if (rgb(sprite, c, r) == White)
                continue;
            const int x = left + 50 + c, y = top - 16 + r;
            bool hit = isBlack(closeUp(), x, y);
            for (int dy = -1; dy <= 1 && touching && !hit; ++dy)
                for (int dx = -1; dx <= 1 && !hit; ++dx)
                    hit = isBlack(closeUp(), x + dx, y + dy);
            count += hit;
        }
    return count;
}

TEST(DetailCloseUp, CarriersRideBesideTheirCurves)
{
    const velunor::Image electron = velunor::artwork::electronSprite();
    const velunor::Image hole = velunor::artwork::holeSprite();
    // The electrons come in at Left 55 and leave at 190 (the new one starts at 118).
    for (int left = 55; left <= 190; ++left)
        EXPECT_LE(pixelsUnderDisc(electron, left, electronTop(left)), 1) << "electron at Left " << left;
    // The hole climbs from its creation point at Left 114 out of sight at the left.
    for (int left = 114; left >= 40; --left)
        EXPECT_EQ(pixelsUnderDisc(hole, left, holeTop(left)), 0) << "hole at Left " << left;
    // Creation point: the new electron's disc overlaps the valence edge, the hole's is clear of it.
    EXPECT_GT(pixelsUnderDisc(electron, 118, 238), 0);
    EXPECT_EQ(pixelsUnderDisc(hole, 114, 232, true), 0);
}

// ---------------------------------------------------------------------------
// The picture with the arrow

// Away from the arrow the picture is the close-up one column further right,
// column 0 carrying the levels on.
TEST(DetailCloseUpWithArrow, IsTheCloseUpMovedOneColumnRightAwayFromTheArrow)
{
    auto nearArrow = [](int x, int y) { return x >= 150 && x <= 200 && y >= 50 && y <= 230; };
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            if (!nearArrow(x, y)) {
                ASSERT_EQ(rgb(withArrow(), x, y), rgb(closeUp(), std::max(x - 1, 0), y))
                    << "pixel (" << x << ", " << y << ")";
            }
    EXPECT_TRUE(allPixels(withArrow(), 0, 0, 12, 15, Black));
    EXPECT_TRUE(allPixels(withArrow(), 0, 0, 68, 71, Black));
}

TEST(DetailCloseUpWithArrow, ShaftIsBlackEdgedInRedWithABareFoot)
{
    EXPECT_TRUE(allPixels(withArrow(), 175, 176, 112, 218, Black));
    EXPECT_TRUE(allPixels(withArrow(), 174, 174, 124, 218, Red));
    EXPECT_TRUE(allPixels(withArrow(), 177, 177, 124, 218, Red));
    EXPECT_TRUE(allPixels(withArrow(), 172, 179, 219, 219, White));
}

TEST(DetailCloseUpWithArrow, HeadStrokesRunFromTheTipSixColumnsOut)
{
    EXPECT_TRUE(allPixels(withArrow(), 169, 170, 122, 122, Black));
    EXPECT_TRUE(allPixels(withArrow(), 181, 182, 122, 122, Black));
    int left = 175, right = 176;
    for (int y = 112; y <= 122; ++y) {
        SCOPED_TRACE(testing::Message() << "row " << y);
        int l = 166;
        while (l < 176 && !isBlack(withArrow(), l, y))
            ++l;
        int r = 185;
        while (r > 175 && !isBlack(withArrow(), r, y))
            --r;
        // Each stroke is 2 px wide, lined in red, and moves out by at most one column a row.
        EXPECT_TRUE(isBlack(withArrow(), l + 1, y));
        EXPECT_TRUE(isBlack(withArrow(), r - 1, y));
        EXPECT_EQ(rgb(withArrow(), l - 1, y), Red);
        EXPECT_EQ(rgb(withArrow(), r + 1, y), Red);
        EXPECT_GE(left - l, 0);
        EXPECT_LE(left - l, 1);
        EXPECT_GE(r - right, 0);
        EXPECT_LE(r - right, 1);
        EXPECT_EQ(l + r, 351) << "the head is symmetric about the shaft";
        left = l;
        right = r;
    }
    EXPECT_EQ(left, 169);
    EXPECT_EQ(right, 182);
}

TEST(DetailCloseUpWithArrow, RedOutlineHasAPointCapsAndItsSpan)
{
    for (int y : {109, 110}) {
        EXPECT_TRUE(allPixels(withArrow(), 175, 176, y, y, Red));
        EXPECT_EQ(countPixels(withArrow(), 0, Width - 1, y, y, Red), 2);
    }
    EXPECT_TRUE(allPixels(withArrow(), 174, 177, 111, 111, Red));
    EXPECT_EQ(countPixels(withArrow(), 0, Width - 1, 111, 111, Red), 4);
    EXPECT_TRUE(allPixels(withArrow(), 168, 171, 123, 123, Red));
    EXPECT_TRUE(allPixels(withArrow(), 180, 183, 123, 123, Red));

    const int red = countPixels(withArrow(), 0, Width - 1, 0, Height - 1, Red);
    EXPECT_EQ(countPixels(withArrow(), 168, 183, 109, 218, Red), red) << "red outside columns 168-183, rows 109-218";
    EXPECT_GT(countPixels(withArrow(), 168, 168, 109, 218, Red), 0);
    EXPECT_GT(countPixels(withArrow(), 183, 183, 109, 218, Red), 0);
    EXPECT_GT(countPixels(withArrow(), 168, 183, 218, 218, Red), 0);
}

TEST(DetailCloseUpWithArrow, CurvesOpenAroundTheArrow)
{
    // Two white columns between the shaft's red edges and the curves.
    EXPECT_TRUE(allPixels(withArrow(), 172, 173, 124, 218, White));
    EXPECT_TRUE(allPixels(withArrow(), 178, 179, 124, 218, White));

    // The conduction edge stops one white row above the red point ...
    EXPECT_GT(countPixels(withArrow(), 160, 190, 107, 107, Black), 0);
    EXPECT_EQ(countPixels(withArrow(), 160, 190, 108, 108, Black), 0);
    // ... is gone around the head (only the shaft is black there) ...
    EXPECT_EQ(countPixels(withArrow(), 165, 200, 124, 126, Black), 6);
    // ... and picks up right of the shaft at row 127, thinned by the gap.
    EXPECT_GT(countPixels(withArrow(), 180, 190, 127, 127, Black), 0);
    for (int y = 127; y <= 140; ++y)
        EXPECT_TRUE(isBlack(withArrow(), 180, y)) << "row " << y;

    // The valence edge is cut where the shaft crosses it.
    EXPECT_GT(countPixels(withArrow(), 160, 171, 189, 189, Black), 0);
    EXPECT_EQ(countPixels(withArrow(), 160, 185, 190, 198, Black), 2 * 9) << "only the shaft";
    EXPECT_GT(countPixels(withArrow(), 180, 185, 199, 199, Black), 0);
    for (int y = 199; y <= 224; ++y)
        EXPECT_TRUE(isBlack(withArrow(), 180, y)) << "row " << y;
}

// Above the head the conduction edge was redrawn up to 2 px right of its
// course in the plain close-up (as it shows on screen, one column already
// accounted for by the picture's shift).
TEST(DetailCloseUpWithArrow, ConductionEdgeAboveTheHeadLeansUpToTwoColumnsRight)
{
    int largest = 0;
    for (int y = 58; y <= 107; ++y) {
        const BlackRun plain = blackRuns(closeUp(), y).back();
        const BlackRun arrow = blackRuns(withArrow(), y).back();
        const int lean = arrow.first - (plain.first + 1);
        EXPECT_GE(lean, 0) << "row " << y;
        EXPECT_LE(lean, 2) << "row " << y;
        EXPECT_LE(std::abs(arrow.length() - plain.length()), 1) << "row " << y;
        largest = std::max(largest, lean);
    }
    EXPECT_EQ(largest, 2);
}

}  // namespace
