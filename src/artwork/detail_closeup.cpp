// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "artwork/detail_closeup.h"

#include "artwork/palette.h"
#include "artwork/raster.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>


namespace artwork {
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
    Point leftLevelEnd;                 // the left level runs from x = -4 to here
    std::span<const Point> upperBend;
    Drop drop;
    std::span<const Point> lowerBend;
    Point rightLevelStart;              // the right level runs from here to x = Width + 3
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
constexpr double SampleStep = 0.05;  // along the line, in pixels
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

// Slopes of a shape-preserving piecewise cubic (PCHIP) through (t[i], v[i]):
// it never overshoots, so levels stay level and monotone stretches monotone.
std::vector<double> monotoneSlopes(const std::vector<double>& t, const std::vector<double>& v)
{
    const std::size_t n = t.size();
    std::vector<double> h(n - 1), d(n - 1), m(n, 0.0);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        h[i] = t[i + 1] - t[i];
        d[i] = (v[i + 1] - v[i]) / h[i];
    }
    for (std::size_t i = 1; i + 1 < n; ++i) {
        if (d[i - 1] * d[i] <= 0)
            continue;
        const double w1 = 2 * h[i] + h[i - 1];
        const double w2 = h[i] + 2 * h[i - 1];
        m[i] = (w1 + w2) / (w1 / d[i - 1] + w2 / d[i]);
    }
    // One-sided three-point slopes at the ends, kept within the monotone range.
    auto endSlope = [](double h0, double h1, double d0, double d1) {
        double s = ((2 * h0 + h1) * d0 - h0 * d1) / (h0 + h1);
        if (s * d0 <= 0)
            s = 0;
        else if (d0 * d1 <= 0 && std::abs(s) > std::abs(3 * d0))
            s = 3 * d0;
        return s;
    };
    if (n == 2) {
        m[0] = m[1] = d[0];
    } else {
        m[0] = endSlope(h[0], h[1], d[0], d[1]);
        m[n - 1] = endSlope(h[n - 2], h[n - 3], d[n - 2], d[n - 3]);
    }
    return m;
}

// The centre line sampled densely: a monotone cubic in x and in y over the
// length along the knots, so the line passes through every knot and bends
// without kinks. Each sample, in order along the line, goes to `visit`.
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
    const std::vector<double> mx = monotoneSlopes(t, xs);
    const std::vector<double> my = monotoneSlopes(t, ys);

    for (std::size_t i = 0; i + 1 < n; ++i) {
        const double h = t[i + 1] - t[i];
        const int steps = std::max(1, static_cast<int>(std::ceil(h / SampleStep)));
        for (int k = 0; k < steps; ++k) {
            const double s = static_cast<double>(k) / steps;
            const double h00 = (1 + 2 * s) * (1 - s) * (1 - s);
            const double h10 = s * (1 - s) * (1 - s);
            const double h01 = s * s * (3 - 2 * s);
            const double h11 = s * s * (s - 1);
            visit(Point{h00 * xs[i] + h10 * h * mx[i] + h01 * xs[i + 1] + h11 * h * mx[i + 1],
                        h00 * ys[i] + h10 * h * my[i] + h01 * ys[i + 1] + h11 * h * my[i + 1]});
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

// Which pixels a curve blackens: one bit a pixel, 64 pixels a word, with a
// margin of MaskMargin pixels on every side for pen stamps that reach past
// the picture's edges.
class Mask {
public:
    Mask() : words_(std::size_t(Rows) * WordsPerRow, 0) {}

    // Sets the pixels (x + k, y) for the bits k (0..5) of `bits`.
    void setRow(int x, int y, std::uint64_t bits)
    {
        const int bit = x + MaskMargin;
        const int row = y + MaskMargin;
        if (row < 0 || row >= Rows || bit < 0 || bit + 6 > WordsPerRow * 64) {
            for (int k = 0; k < 6; ++k)
                if (bits >> k & 1)
                    setClipped(x + k, y);
            return;
        }
        std::uint64_t* words = &words_[std::size_t(row) * WordsPerRow + bit / 64];
        const int offset = bit % 64;
        words[0] |= bits << offset;
        if (offset > 64 - 6)
            words[1] |= bits >> (64 - offset);
    }

    Mask& operator|=(const Mask& other)
    {
        for (std::size_t i = 0; i < words_.size(); ++i)
            words_[i] |= other.words_[i];
        return *this;
    }

    // The same pixels `columns` (0..63) further right.
    Mask shiftedRight(int columns) const
    {
        Mask shifted;
        for (std::size_t row = 0; row < std::size_t(Rows); ++row) {
            const std::uint64_t* from = &words_[row * WordsPerRow];
            std::uint64_t* to = &shifted.words_[row * WordsPerRow];
            std::uint64_t carry = 0;
            for (int w = 0; w < WordsPerRow; ++w) {
                to[w] = from[w] << columns | carry;
                carry = columns == 0 ? 0 : from[w] >> (64 - columns);
            }
        }
        return shifted;
    }

    void clear(int x0, int x1, int y0, int y1)
    {
        for (int y = std::max(y0, 0); y <= std::min(y1, Height - 1); ++y)
            for (int x = std::max(x0, 0); x <= std::min(x1, Width - 1); ++x)
                word(x, y) &= ~(std::uint64_t(1) << ((x + MaskMargin) % 64));
    }

    // Calls paint(y, x0, x1) for every run of set pixels x0..x1 in row y of
    // the picture.
    template <typename Paint>
    void forEachRun(Paint&& paint) const
    {
        for (int y = 0; y < Height; ++y) {
            int x = 0;
            while (x < Width) {
                x = nextWithBit(x, y, true);
                if (x >= Width)
                    break;
                const int end = nextWithBit(x, y, false);
                paint(y, x, end - 1);
                x = end;
            }
        }
    }

private:
    static constexpr int MaskMargin = 8;
    static constexpr int Rows = Height + 2 * MaskMargin;
    static constexpr int WordsPerRow = (Width + 2 * MaskMargin + 63) / 64;

    std::uint64_t& word(int x, int y)
    {
        return words_[std::size_t(y + MaskMargin) * WordsPerRow + (x + MaskMargin) / 64];
    }

    void setClipped(int x, int y)
    {
        if (x >= 0 && x < Width && y >= 0 && y < Height)
            word(x, y) |= std::uint64_t(1) << ((x + MaskMargin) % 64);
    }

    // The first column from x on (at most Width) whose pixel is set (or, for
    // set = false, clear) in row y.
    int nextWithBit(int x, int y, bool set) const
    {
        const std::uint64_t* row = &words_[std::size_t(y + MaskMargin) * WordsPerRow];
        int bit = x + MaskMargin;
        const int endBit = Width + MaskMargin;
        while (bit < endBit) {
            std::uint64_t w = row[bit / 64];
            if (!set)
                w = ~w;
            w >>= bit % 64;
            if (w != 0)
                return std::min(bit + std::countr_zero(w), endBit) - MaskMargin;
            bit = (bit / 64 + 1) * 64;
        }
        return Width;
    }

    std::vector<std::uint64_t> words_;
};

// The 6 x 6 square around a pen centre: from Reach (= ceil(PenRadius)) left
// of and above the centre's pixel to Reach + 1 right of and below it.
constexpr int Reach = 2;
constexpr int PenSquare = 2 * Reach + 2;
static_assert(Reach >= PenRadius && Reach - 1 < PenRadius);
static_assert(PenSquare == 6, "a row of the pen's square is the 6 bits Mask::setRow takes");

// The pen at centre (cx, cy): every pixel of the square around it whose
// centre lies within PenRadius, (x - cx)^2 + (y - cy)^2 <= PenRadius^2, goes
// into the mask `shift` columns further right.
void stamp(Mask& mask, double cx, double cy, int shift)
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
        if (dy2 > PenRadius * PenRadius)
            continue;
        std::uint64_t bits = 0;
        for (int k = 0; k < PenSquare; ++k)
            if (dx2[k] + dy2 <= PenRadius * PenRadius)
                bits |= std::uint64_t(1) << k;
        if (bits != 0)
            mask.setRow(x0 + shift, y, bits);
    }
}

void paint(const Mask& mask, Raster& raster)
{
    mask.forEachRun([&raster](int y, int x0, int x1) { raster.row(y, x0, x1, colour::Black); });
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
    const int out = static_cast<int>(std::lround(double(HeadSpread) * (y - TipRow) / (HeadEndRow - TipRow)));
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

struct CloseUps {
    QImage plain;
    QImage withArrow;
};

// Both pictures stroke the same centre lines with the round pen (fractions of
// a pixel allowed in the centres). The arrow picture's strokes lie one column
// further right, and near the arrow they are nudged: each pen centre moves
// right by the nudge of its row. Wherever the nudge is zero its pen covers
// exactly the plain picture's pixels one column on, so those stamps are made
// once for both pictures.
CloseUps drawCloseUps()
{
    Mask shared;     // stamps at the centres the arrow picture leaves in place
    Mask plainOnly;  // the plain picture's stamps where the arrow picture nudges
    Mask nudged;     // the arrow picture's nudged stamps
    auto stroke = [&](const Edge& edge, const Nudge& nudge) {
        forEachCentre(edge, [&](const Point& p) {
            const double offset = nudge.at(p.y);
            if (offset == 0) {
                stamp(shared, p.x, p.y, 0);
            } else {
                stamp(plainOnly, p.x, p.y, 0);
                stamp(nudged, p.x + offset, p.y, ArrowShift);
            }
        });
    };
    stroke(ConductionEdge, Nudge{ConductionNudge});
    stroke(ValenceEdge, Nudge{ValenceNudge});

    Mask plainMask = shared;
    plainMask |= plainOnly;
    Raster plain(Width, Height);
    paint(plainMask, plain);

    Mask arrowMask = shared.shiftedRight(ArrowShift);
    arrowMask |= nudged;
    arrowMask.clear(HeadClearLeft, HeadClearRight, HeadClearTop, HeadClearBottom);
    arrowMask.clear(GapLeft, GapRight, PointTopRow, Height - 1);
    Raster withArrow(Width, Height);
    paint(arrowMask, withArrow);
    drawArrow(withArrow);

    return {plain.image(), withArrow.image()};
}

const CloseUps& closeUps()
{
    static const CloseUps pictures = drawCloseUps();
    return pictures;
}

}  // namespace

QImage detailCloseUp()
{
    return closeUps().plain;
}

QImage detailCloseUpWithArrow()
{
    return closeUps().withArrow;
}

}  // namespace artwork
