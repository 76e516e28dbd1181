// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include <gtest/gtest.h>

#include "core/pictures/artwork/band_diagrams.h"
#include "support/pixels.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

using testing_support::allPixels;
using testing_support::rgb;
using velunor::artwork::bandDiagram;
using namespace testing_support::colours;

constexpr int Steps = 4;
constexpr int LastColumn = 771;

bool black(const velunor::Image& image, int x, int y)
{
    return rgb(image, x, y) == Black;
}

struct Span {
    int first = -1;
    int last = -1;
    double middle() const { return (first + last) / 2.0; }
    bool operator==(const Span&) const = default;
};

// The vertical black runs of column x, top to bottom.
std::vector<Span> columnRuns(const velunor::Image& image, int x)
{
    std::vector<Span> runs;
    for (int y = 0; y < image.height(); ++y) {
        if (!black(image, x, y))
            continue;
        Span run{y, y};
        while (run.last + 1 < image.height() && black(image, x, run.last + 1))
            ++run.last;
        runs.push_back(run);
        y = run.last;
    }
    return runs;
}

// The horizontal black runs of row y within columns x0..x1.
std::vector<Span> rowRuns(const velunor::Image& image, int y, int x0, int x1)
{
    std::vector<Span> runs;
    for (int x = x0; x <= x1; ++x) {
        if (!black(image, x, y))
            continue;
        Span run{x, x};
        while (run.last + 1 <= x1 && black(image, run.last + 1, y))
            ++run.last;
        runs.push_back(run);
        x = run.last;
    }
    return runs;
}

// The black run of column x that contains row y (an empty run if y is white).
Span runThrough(const velunor::Image& image, int x, int y)
{
    if (!black(image, x, y))
        return {};
    Span run{y, y};
    while (black(image, x, run.first - 1))
        --run.first;
    while (black(image, x, run.last + 1))
        ++run.last;
    return run;
}

// Top rows of the flat parts of each line, and the columns over which the
// band edges bend.
struct Layout {
    int firstColumn;
    int pConduction, pFermi, pValence;
    int nConduction, nFermi, nValence;
    Span conductionBend, valenceBend;
};

// clang-format off
constexpr Layout Layouts[Steps] = {
    {92, 159, 192, 196, 187, 192, 224, {404, 465}, {404, 465}},
    {91, 135, 168, 172, 213, 218, 250, {404, 465}, {404, 465}},
    {91, 113, 146, 150, 236, 241, 273, {408, 466}, {404, 461}},
    {91, 89, 122, 126, 260, 265, 297, {407, 466}, {404, 461}},
};
// clang-format on

// Where the Fermi level is flat: dashes over columns 89 + 14n .. 96 + 14n on
// the P side and 436 + 14n .. 443 + 14n on the N side, the last at 758..765.
bool inPDash(int x)
{
    return (x - 89) % 14 < 8;
}

bool inNDash(int x)
{
    return (x - 436) % 14 < 8 && x <= 765;
}

std::vector<Span> dashes(int first, int from, int last)
{
    std::vector<Span> runs;
    for (int x = from; x <= last; x += 14)
        runs.push_back({std::max(x, first), x + 7});
    return runs;
}

std::string describe(const std::vector<Span>& runs)
{
    std::string text;
    for (const Span& run : runs)
        text += std::to_string(run.first) + "-" + std::to_string(run.last) + " ";
    return text;
}

TEST(BandDiagram, IsAPictureOf866By386TheSameOnEveryCall)
{
    for (int step = 0; step < Steps; ++step) {
        SCOPED_TRACE(step);
        const velunor::Image image = bandDiagram(step);
        EXPECT_EQ(image.size(), (velunor::Size{866, 386}));
        EXPECT_TRUE(image == bandDiagram(step));
        if (step > 0) {
            EXPECT_FALSE(image == bandDiagram(step - 1));
        }
    }
}

TEST(BandDiagram, IsBlackOnWhiteWithinTheLinesExtent)
{
    for (int step = 0; step < Steps; ++step) {
        SCOPED_TRACE(step);
        const velunor::Image image = bandDiagram(step);
        const Layout& layout = Layouts[step];
        int left = image.width(), right = -1, top = image.height(), bottom = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const velunor::Rgb colour = rgb(image, x, y);
                ASSERT_TRUE(colour == White || colour == Black)
                    << "pixel (" << x << ", " << y << ") is " << testing_support::describe(colour);
                if (colour == Black) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        // The lines run from their first column to 771 and from the P-side
        // conduction-band edge (or the junction line's top, row 104) down to
        // the N-side valence-band edge (or the junction line's bottom, 275).
        EXPECT_EQ(left, layout.firstColumn);
        EXPECT_EQ(right, LastColumn);
        EXPECT_EQ(top, std::min(layout.pConduction, 104));
        EXPECT_EQ(bottom, std::max(layout.nValence + 2, 275));
        EXPECT_TRUE(allPixels(image, 830, 865, 0, 385, White));
        EXPECT_TRUE(allPixels(image, 0, 865, 313, 385, White));
    }
}

TEST(BandDiagram, JunctionLineIsTheSameInEveryPicture)
{
    for (int step = 0; step < Steps; ++step) {
        SCOPED_TRACE(step);
        const velunor::Image image = bandDiagram(step);
        EXPECT_TRUE(allPixels(image, 433, 435, 104, 275, Black));
        for (int x = 433; x <= 435; ++x)
            EXPECT_EQ(columnRuns(image, x), (std::vector<Span>{{104, 275}})) << "column " << x;
    }
}

// Where every line is flat, a column holds exactly the rows of the two band
// edges and, inside a dash, the Fermi level's two rows.
TEST(BandDiagram, FlatColumnsHoldExactlyTheFlatRows)
{
    for (int step = 0; step < Steps; ++step) {
        SCOPED_TRACE(step);
        const velunor::Image image = bandDiagram(step);
        const Layout& l = Layouts[step];
        const int bendStart = std::min(l.conductionBend.first, l.valenceBend.first);
        const int bendEnd = std::max(l.conductionBend.last, l.valenceBend.last);
        for (int x = l.firstColumn; x <= LastColumn; ++x) {
            std::vector<Span> expected;
            if (x < bendStart) {
                expected.push_back({l.pConduction, l.pConduction + 2});
                if (inPDash(x))
                    expected.push_back({l.pFermi, l.pFermi + 1});
                expected.push_back({l.pValence, l.pValence + 2});
            } else if (x > bendEnd) {
                expected.push_back({l.nConduction, l.nConduction + 2});
                if (inNDash(x))
                    expected.push_back({l.nFermi, l.nFermi + 1});
                expected.push_back({l.nValence, l.nValence + 2});
            } else {
                continue;
            }
            EXPECT_EQ(columnRuns(image, x), expected) << "column " << x;
        }
    }
}

TEST(BandDiagram, BandEdgesBendOnlyOverTheirColumns)
{
    for (int step = 0; step < Steps; ++step) {
        SCOPED_TRACE(step);
        const velunor::Image image = bandDiagram(step);
        const Layout& l = Layouts[step];
        const struct {
            const char* name;
            int pTop, nTop;
            Span bend;
            // clang-format off
        } edges[] = {
            {"conduction", l.pConduction, l.nConduction, l.conductionBend},
            {"valence", l.pValence, l.nValence, l.valenceBend},
        };
        // clang-format on
        for (const auto& edge : edges) {
            SCOPED_TRACE(edge.name);
            const Span pFlat{edge.pTop, edge.pTop + 2};
            const Span nFlat{edge.nTop, edge.nTop + 2};
            for (int x = l.firstColumn; x < edge.bend.first; ++x)
                EXPECT_EQ(runThrough(image, x, edge.pTop + 1), pFlat) << "column " << x;
            EXPECT_NE(runThrough(image, edge.bend.first, edge.pTop + 1), pFlat);
            EXPECT_NE(runThrough(image, edge.bend.last, edge.nTop + 1), nFlat);
            for (int x = edge.bend.last + 1; x <= LastColumn; ++x)
                EXPECT_EQ(runThrough(image, x, edge.nTop + 1), nFlat) << "column " << x;
        }
    }
}

// Both rows of the flat Fermi level, scanned up to where the bend takes over
// on the P side and from where it gives way on the N side.
TEST(BandDiagram, FermiLevelDashesOnTheFlats)
{
    for (int step = 1; step < Steps; ++step) {
        SCOPED_TRACE(step);
        const velunor::Image image = bandDiagram(step);
        const Layout& l = Layouts[step];
        const std::vector<Span> pSide = dashes(91, 89, 397);  // 91-96 ... 397-404
        const std::vector<Span> nSide = [] {
            std::vector<Span> runs = dashes(0, 464, 758);  // 465-471, 478-485 ... 758-765
            runs.front().first = 465;
            return runs;
        }();
        for (int y : {l.pFermi, l.pFermi + 1})
            EXPECT_EQ(rowRuns(image, y, 0, 405), pSide) << "row " << y << ": " << describe(rowRuns(image, y, 0, 405));
        for (int y : {l.nFermi, l.nFermi + 1})
            EXPECT_EQ(rowRuns(image, y, 462, 865), nSide)
                << "row " << y << ": " << describe(rowRuns(image, y, 462, 865));
    }
}

TEST(BandDiagram, FermiLevelAt0VIsStraightAndMeetsTheJunctionLine)
{
    const velunor::Image image = bandDiagram(0);
    std::vector<Span> expected = dashes(92, 89, 411);  // 92-96 ... 411-418
    expected.push_back({425, 443});                    // 425-432, the junction line, 436-443
    for (const Span& dash : dashes(0, 450, 758))       // 450-457 ... 758-765
        expected.push_back(dash);
    for (int y : {192, 193})
        EXPECT_EQ(rowRuns(image, y, 0, 865), expected) << "row " << y << ": " << describe(rowRuns(image, y, 0, 865));
    for (int y : {190, 191, 194, 195}) {
        EXPECT_TRUE(allPixels(image, 0, 432, y, y, White));
        EXPECT_TRUE(allPixels(image, 436, 865, y, y, White));
    }
}

// The middle of each line's run at every fourth column of the bend, listed
// for the conduction-band edge, the Fermi level and the valence-band edge.
constexpr int MiddleColumns = 17;  // 404, 408, ..., 468
// clang-format off
constexpr double Middles[Steps][3][MiddleColumns] = {
    {
        {160.5, 161, 162, 163, 164.5, 167, 169.5, 172, 174.5, 177.5, 180.5, 183, 185, 186, 187, 187, 188},
        {192.5, 192.5, 192.5, 192.5, 192.5, 192.5, 192.5, 192.5, 192.5, 192.5, 192.5, 192.5, 192.5, 192.5, 192.5, 192.5, 192.5},
        {197.5, 198, 199, 200, 201.5, 204, 206.5, 209, 211.5, 214.5, 217.5, 220, 222, 223, 224, 224, 225},
    },
    {
        {136.5, 137.5, 139.5, 143, 148, 154.5, 161.5, 169, 176.5, 186.5, 193.5, 200.5, 206, 209.5, 212, 213.5, 214},
        {168.5, 169, 169.5, 170.5, 173.5, 177, 182, 187.5, 194, 199.5, 206.5, 210.5, 215, 216.5, 218, 218.5, 218.5},
        {173.5, 174, 176, 179, 184, 189.5, 197, 205.5, 215, 225, 232.5, 239, 244, 247.5, 249.5, 250.5, 251},
    },
    {
        {114, 114.5, 116, 120.5, 129, 141, 154, 168, 178.5, 191.5, 203.5, 214, 224.5, 231.5, 235, 236, 237},
        {146.5, 146.5, 147.5, 150, 153.5, 161.5, 171.5, 185.5, 195, 206.5, 220.5, 230, 235, 239.5, 241, 241.5, 241.5},
        {151.5, 152.5, 154, 158.5, 167, 179, 192, 206, 216.5, 229.5, 241.5, 252, 262.5, 269.5, 273, 274, 274},
    },
    {
        {90, 91, 92.5, 96.5, 105.5, 121.5, 142, 165, 176.5, 198, 218, 236, 249, 256, 259, 260.5, 261},
        {122.5, 123.5, 125, 127.5, 132.5, 144, 160, 184, 196.5, 218, 234.5, 247, 257.5, 262, 264.5, 265, 265.5},
        {127.5, 129, 130.5, 134.5, 143.5, 159.5, 180, 203, 214.5, 236, 256, 274, 287, 294, 297, 298, 298},
    },
};
// clang-format on

// In each of these columns the lines are three separate runs, conduction
// edge, Fermi level, valence edge, each centred within a row of its listed
// middle; where the column lies in a gap of the Fermi level only the two band
// edges are there.
TEST(BandDiagram, BendsRunThroughTheirMiddlesWithinARow)
{
    for (int step = 0; step < Steps; ++step) {
        SCOPED_TRACE(step);
        const velunor::Image image = bandDiagram(step);
        int fermiSeen = 0;
        for (int i = 0; i < MiddleColumns; ++i) {
            const int x = 404 + 4 * i;
            SCOPED_TRACE(x);
            const std::vector<Span> runs = columnRuns(image, x);
            ASSERT_TRUE(runs.size() == 2 || runs.size() == 3) << describe(runs);
            EXPECT_NEAR(runs.front().middle(), Middles[step][0][i], 1.0) << "conduction " << describe(runs);
            EXPECT_NEAR(runs.back().middle(), Middles[step][2][i], 1.0) << "valence " << describe(runs);
            if (runs.size() == 3) {
                EXPECT_NEAR(runs[1].middle(), Middles[step][1][i], 1.0) << "Fermi " << describe(runs);
                ++fermiSeen;
            }
        }
        // Most of these columns meet a dash.
        EXPECT_GE(fermiSeen, 9);
    }
}

TEST(BandDiagram, ValenceEdgeAt0VIsTheConductionEdge37RowsLower)
{
    const velunor::Image image = bandDiagram(0);
    // Rows 157-190 hold the conduction-band edge and nothing else, rows
    // 194-227 the valence-band edge (and the junction line in both).
    for (int y = 157; y <= 190; ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(black(image, x, y), black(image, x, y + 37)) << "column " << x << ", row " << y;
}

// Along its steep middle a band edge is 3 or 4 columns wide in every row
// (checked in the rows where it stands clear of the junction line and of the
// Fermi level, which at 9 V runs close beside it).
TEST(BandDiagram, SteepBandEdgesAre3To4ColumnsWide)
{
    const struct {
        int step;
        int firstRow, lastRow;
    } conduction[] = {{2, 130, 165}, {3, 105, 150}}, valence[] = {{2, 217, 246}, {3, 228, 275}};
    for (const auto& rows : conduction) {
        const velunor::Image image = bandDiagram(rows.step);
        for (int y = rows.firstRow; y <= rows.lastRow; ++y) {
            // Left of the junction line the conduction-band edge is the
            // rightmost line.
            const std::vector<Span> runs = rowRuns(image, y, 400, 432);
            ASSERT_FALSE(runs.empty());
            const int width = runs.back().last - runs.back().first + 1;
            EXPECT_TRUE(width == 3 || width == 4) << "step " << rows.step << ", row " << y << ": " << describe(runs);
        }
    }
    for (const auto& rows : valence) {
        const velunor::Image image = bandDiagram(rows.step);
        for (int y = rows.firstRow; y <= rows.lastRow; ++y) {
            // Right of it the valence-band edge is the leftmost line.
            const std::vector<Span> runs = rowRuns(image, y, 436, 470);
            ASSERT_FALSE(runs.empty());
            const int width = runs.front().last - runs.front().first + 1;
            EXPECT_TRUE(width == 3 || width == 4) << "step " << rows.step << ", row " << y << ": " << describe(runs);
        }
    }
}

// The band edges fall steadily from P to N without steps or kinks: the top
// row of the conduction-band edge and the bottom row of the valence-band
// edge never rise, and their fall changes by at most two rows from one
// visible column to the next.
TEST(BandDiagram, BandEdgesFallSmoothly)
{
    for (int step = 0; step < Steps; ++step) {
        SCOPED_TRACE(step);
        const velunor::Image image = bandDiagram(step);
        std::vector<std::pair<int, int>> top, bottom;  // (column, row)
        for (int x = Layouts[step].firstColumn; x <= LastColumn; ++x) {
            if (x >= 433 && x <= 435)
                continue;
            const std::vector<Span> runs = columnRuns(image, x);
            top.emplace_back(x, runs.front().first);
            bottom.emplace_back(x, runs.back().last);
        }
        for (const auto* edge : {&top, &bottom}) {
            for (std::size_t i = 1; i < edge->size(); ++i)
                EXPECT_GE((*edge)[i].second, (*edge)[i - 1].second) << "column " << (*edge)[i].first;
            for (std::size_t i = 2; i < edge->size(); ++i) {
                if ((*edge)[i].first - (*edge)[i - 2].first != 2)
                    continue;  // across the junction line
                const int change = (*edge)[i].second - 2 * (*edge)[i - 1].second + (*edge)[i - 2].second;
                EXPECT_LE(std::abs(change), 2) << "column " << (*edge)[i - 1].first;
            }
        }
    }
}

}  // namespace
