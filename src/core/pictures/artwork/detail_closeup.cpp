// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "core/pictures/artwork/detail_closeup.h"

#include "core/pictures/artwork/monotone_cubic.h"
#include "core/pictures/artwork/palette.h"
#include "core/pictures/artwork/raster.h"
#include "core/pictures/artwork/rounding.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

namespace velunor::artwork {
namespace {

constexpr int Width = 345;
constexpr int Height = 333;

struct Point {
    double x;
    double y;
};

// A straight stretch x = x0 + slope * y between two rows.
struct Drop {
    double x0;
    double slope;
    double yTop;
    double yBottom;
    double x(double y) const { return x0 + slope * y; }
};

// One band edge: a flat level on the left, a bend, a straight drop, a bend and
// a flat level on the right. The levels run a little past both picture edges
// so that the line is flat and full-thickness in the outermost columns.
struct Edge {
    Point leftLevelEnd;  // the left level runs from x = -4 to here
    std::span<const Point> upperBend;
    Drop drop;
    std::span<const Point> lowerBend;
    Point rightLevelStart;  // the right level runs from here to x = Width + 3
};

// Conduction-band edge: level at y 13.5 (rows 12-15), drop 256 rows over 53
// columns, level at y 269.5 (rows 268-271).
constexpr Point ConductionUpperBend[] = {
    {138, 15}, {142, 16.5}, {146, 18.5}, {148, 21}, {150, 25.5}, {152, 28.5}, {154, 32.5},
};
constexpr Point ConductionLowerBend[] = {
    {202, 248}, {204, 255}, {206, 258}, {208, 261}, {210, 264}, {212, 265.5}, {216, 267.5}, {220, 269},
};
constexpr Edge ConductionEdge{
    {134, 13.5}, ConductionUpperBend, {149.3, 0.2086, 40, 240}, ConductionLowerBend, {226, 269.5},
};

// Valence-band edge: the same shape 56 rows lower and 4-5 columns further
// left, level at y 69.5 (rows 68-71) and at y 324.5 (rows 323-326).
constexpr Point ValenceUpperBend[] = {
    {134, 70.5}, {138, 72.5}, {142, 74.5}, {144, 79}, {146, 81}, {148, 84}, {150, 90.5},
};
constexpr Point ValenceLowerBend[] = {
    {198, 307.5}, {200, 310.5}, {202, 313.5}, {204, 318}, {206, 319.5}, {210, 321.5}, {212, 323}, {216, 324},
};
constexpr Edge ValenceEdge{
    {130, 69.5}, ValenceUpperBend, {133.2, 0.2085, 96, 296}, ValenceLowerBend, {220, 324.5},
};

// The lines are drawn with a round pen of this radius: 4 rows on the levels
// (centre on a half row) and 4-5 columns across on the drops.
constexpr double PenRadius = 2.0;
constexpr double SampleStep = 0.05;     // along the line, in pixels
constexpr double DropKnotSpacing = 20;  // rows between centre-line knots on a drop

std::vector<Point> centreLineKnots(const Edge& edge)
{
    std::vector<Point> knots;
    knots.push_back({-4, edge.leftLevelEnd.y});
    knots.push_back(edge.leftLevelEnd);
    knots.insert(knots.end(), edge.upperBend.begin(), edge.upperBend.end());
    // Knots spread along the drop keep the interpolated line straight there.
    const int pieces = static_cast<int>(std::ceil((edge.drop.yBottom - edge.drop.yTop) / DropKnotSpacing));
    for (int i = 0; i <= pieces; ++i) {
        const double y = edge.drop.yTop + (edge.drop.yBottom - edge.drop.yTop) * i / pieces;
        knots.push_back({edge.drop.x(y), y});
    }
    knots.insert(knots.end(), edge.lowerBend.begin(), edge.lowerBend.end());
    knots.push_back(edge.rightLevelStart);
    knots.push_back({Width + 3.0, edge.rightLevelStart.y});
    return knots;
}

// The centre line sampled densely: a monotone cubic in x and in y over the
// length along the knots, so the line passes through every knot and bends
// without kinks or overshoot. Each sample, in order along the line, goes to
// `visit`.
template <typename Visit>
void forEachCentre(const Edge& edge, Visit&& visit)
{
    const std::vector<Point> knots = centreLineKnots(edge);
    const std::size_t n = knots.size();
    std::vector<double> t(n, 0.0), xs(n), ys(n);
    for (std::size_t i = 0; i < n; ++i) {
        xs[i] = knots[i].x;
        ys[i] = knots[i].y;
        if (i > 0)
            t[i] = t[i - 1] + std::hypot(xs[i] - xs[i - 1], ys[i] - ys[i - 1]);
    }
    const MonotoneCubic x(t, std::move(xs), EndSlopes::OneSided);
    const MonotoneCubic y(std::move(t), std::move(ys), EndSlopes::OneSided);

    for (std::size_t i = 0; i + 1 < n; ++i) {
        const double h = x.knotT(i + 1) - x.knotT(i);
        const int steps = std::max(1, static_cast<int>(std::ceil(h / SampleStep)));
        for (int k = 0; k < steps; ++k) {
            const double s = static_cast<double>(k) / steps;
            visit(Point{x.at(i, s), y.at(i, s)});
        }
    }
    visit(knots.back());
}

struct NudgeKnot {
    double row;
    double offset;  // columns to the right
};

// A horizontal displacement that changes smoothly with the row: eased
// (zero slope at every knot) from one knot to the next, zero outside them.
struct Nudge {
    std::span<const NudgeKnot> knots;

    double at(double y) const
    {
        if (knots.empty() || y <= knots.front().row || y >= knots.back().row)
            return 0;
        for (std::size_t i = 0; i + 1 < knots.size(); ++i) {
            const NudgeKnot& a = knots[i];
            const NudgeKnot& b = knots[i + 1];
            if (y <= b.row) {
                const double s = (y - a.row) / (b.row - a.row);
                return a.offset + (b.offset - a.offset) * s * s * (3 - 2 * s);
            }
        }
        return 0;
    }
};

// The 6 x 6 square around a pen centre: from Reach (= ceil(PenRadius)) left
// of and above the centre's pixel to Reach + 1 right of and below it.
constexpr int Reach = 2;
constexpr int PenSquare = 2 * Reach + 2;
static_assert(Reach >= PenRadius && Reach - 1 < PenRadius);

// The pen at centre (cx, cy): every pixel of the square around it whose
// centre lies within PenRadius, (x - cx)^2 + (y - cy)^2 <= PenRadius^2, is
// blackened `shift` columns further right.
void stamp(Raster& raster, double cx, double cy, int shift)
{
    const int x0 = static_cast<int>(std::floor(cx)) - Reach;
    const int y0 = static_cast<int>(std::floor(cy)) - Reach;
    double dx2[PenSquare];
    for (int k = 0; k < PenSquare; ++k) {
        const double dx = (x0 + k) - cx;
        dx2[k] = dx * dx;
    }
    for (int y = y0; y < y0 + PenSquare; ++y) {
        const double dy = y - cy;
        const double dy2 = dy * dy;
        // The pixels within reach form one run in each row.
        int first = 0;
        while (first < PenSquare && dx2[first] + dy2 > PenRadius * PenRadius)
            ++first;
        int last = PenSquare - 1;
        while (last >= first && dx2[last] + dy2 > PenRadius * PenRadius)
            --last;
        if (first <= last)
            raster.row(y, x0 + first + shift, x0 + last + shift, colour::Black);
    }
}

// --- The arrow picture (its own columns, one right of the plain close-up) ---

constexpr int ArrowShift = 1;

// Shaft: columns 175-176 from the tip at row 112 to the foot at row 218.
constexpr int ShaftLeft = 175;
constexpr int TipRow = 112;
constexpr int FootRow = 218;
// Head strokes: 2 px wide, 6 columns out over the 10 rows below the tip.
constexpr int HeadEndRow = 122;
constexpr int HeadSpread = 6;
// The red point sticks out two rows above the outline of the tip.
constexpr int PointTopRow = 109;

// Near the arrow the curves are cleared: two columns either side of the
// shaft's red edges (columns 172-179) from the red point down, and for the
// head a box two columns wider than its red outline, from one row above the
// red point to three rows below the red caps.
constexpr int GapLeft = 172;
constexpr int GapRight = 179;
constexpr int HeadClearLeft = 166;
constexpr int HeadClearRight = 185;
constexpr int HeadClearTop = 108;
constexpr int HeadClearBottom = 126;

// Beside the arrow the curves were redrawn slightly off their plain course:
// the conduction-band edge runs up to 2 px further right from row 58 past
// the head (so it reappears right of the shaft at row 127), and the valence-
// band edge crosses the shaft at a flatter angle (last left of it at row 189,
// back right of it at row 199) before it rejoins its course by row 226.
constexpr NudgeKnot ConductionNudge[] = {{56, 0}, {100, 2}, {130, 2}, {150, 0}};
constexpr NudgeKnot ValenceNudge[] = {{176, 0}, {186, -0.65}, {191, -0.65}, {197, 2.4}, {204, 2.4}, {226, 0}};

bool inArrowBlack(int x, int y)
{
    if (y < TipRow || y > FootRow)
        return false;
    if (x == ShaftLeft || x == ShaftLeft + 1)
        return true;
    if (y > HeadEndRow)
        return false;
    const int out = pixelAt(double(HeadSpread) * (y - TipRow) / (HeadEndRow - TipRow));
    return x == ShaftLeft - out || x == ShaftLeft + 1 - out || x == ShaftLeft + out || x == ShaftLeft + 1 + out;
}

void drawArrow(Raster& raster)
{
    for (int y = TipRow; y <= FootRow; ++y)
        for (int x = ShaftLeft - HeadSpread; x <= ShaftLeft + 1 + HeadSpread; ++x)
            if (inArrowBlack(x, y))
                raster.set(x, y, colour::Black);

    // A 1-px red outline touching the black (diagonals too), but none below the foot.
    for (int y = PointTopRow; y <= FootRow; ++y)
        for (int x = ShaftLeft - HeadSpread - 1; x <= ShaftLeft + 2 + HeadSpread; ++x) {
            if (inArrowBlack(x, y))
                continue;
            bool touches = false;
            for (int dy = -1; dy <= 1 && !touches; ++dy)
                for (int dx = -1; dx <= 1 && !touches; ++dx)
                    touches = inArrowBlack(x + dx, y + dy);
            if (touches)
                raster.set(x, y, colour::Red);
        }
    raster.fill(ShaftLeft, ShaftLeft + 1, PointTopRow, TipRow - 2, colour::Red);
}

// Both pictures stroke the same centre lines with the round pen (fractions of
// a pixel allowed in the centres).
Image drawPlain()
{
    Raster plain(Width, Height);
    for (const Edge* edge : {&ConductionEdge, &ValenceEdge})
        forEachCentre(*edge, [&](const Point& p) { stamp(plain, p.x, p.y, 0); });
    return std::move(plain).image();
}

// The arrow picture's strokes lie one column further right, and near the
// arrow they are nudged: each pen centre moves right by the nudge of its row.
// Then the curves are cleared around the arrow and the arrow is drawn.
Image drawWithArrow()
{
    Raster withArrow(Width, Height);
    auto stroke = [&](const Edge& edge, const Nudge& nudge) {
        forEachCentre(edge, [&](const Point& p) { stamp(withArrow, p.x + nudge.at(p.y), p.y, ArrowShift); });
    };
    stroke(ConductionEdge, Nudge{ConductionNudge});
    stroke(ValenceEdge, Nudge{ValenceNudge});

    withArrow.fill(HeadClearLeft, HeadClearRight, HeadClearTop, HeadClearBottom, colour::White);
    withArrow.fill(GapLeft, GapRight, PointTopRow, Height - 1, colour::White);
    drawArrow(withArrow);
    return std::move(withArrow).image();
}

}  // namespace

Image detailCloseUp()
{
    return drawPlain();
}

Image detailCloseUpWithArrow()
{
    return drawWithArrow();
}

}  // namespace velunor::artwork
