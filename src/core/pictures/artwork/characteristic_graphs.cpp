// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "core/pictures/artwork/characteristic_graphs.h"

#include "core/pictures/artwork/graph_glyphs.h"
#include "core/pictures/artwork/palette.h"
#include "core/pictures/artwork/raster.h"
#include "core/pictures/artwork/rounding.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace velunor::artwork {
namespace {

constexpr int Width = 196;
constexpr int Height = 177;

// The axes cross here; both are 3 px thick, centred on this row and column.
constexpr int OriginX = 148;
constexpr int OriginY = 64;

// Voltage steps whose picture differs in the base drawing.
constexpr int Step6V = 2;
constexpr int Step9V = 3;

struct Run {
    int y;
    int x0;
    int x1;
};

// ---------------------------------------------------------------------------
// Axes and scales

void drawAxes(Raster& r)
{
    // U axis, rows 63-65, with a single pixel rounding each end.
    r.fill(10, 189, OriginY - 1, OriginY + 1, colour::Black);
    r.set(9, OriginY, colour::Black);
    r.set(190, OriginY, colour::Black);
    // I axis, columns 147-149.
    r.fill(OriginX - 1, OriginX + 1, 5, 164, colour::Black);
    r.set(OriginX, 4, colour::Black);
    r.set(OriginX, 165, colour::Black);
}

// Voltage ticks every 25 px leftwards (3, 6, 9, 12 V), current ticks every
// 20 px downwards (10 to 40 mA); 2 px long on the outer side of their axis.
constexpr std::array VoltageTicks = {122, 97, 72, 47};
constexpr std::array CurrentTicks = {84, 104, 124, 144};

void drawTicks(Raster& r)
{
    for (int x : VoltageTicks)
        r.column(x, OriginY - 3, OriginY - 2, colour::Black);
    for (int y : CurrentTicks)
        r.row(y, OriginX + 2, OriginX + 3, colour::Black);
}

// ---------------------------------------------------------------------------
// Texts

void drawGlyph(Raster& r, int x, int y, char character)
{
    const glyphs::Glyph g = glyphs::glyph(character);
    for (int row = 0; row < g.height; ++row)
        for (int column = 0; column < g.width; ++column) {
            const char key = g.rows[row][column];
            if (glyphs::isInk(key))
                r.set(x + column, y + row, glyphs::shade(key));
        }
}

// Digits sit on a 6-px advance: 5 px of digit, one blank column.
void drawNumber(Raster& r, int x, int y, std::string_view digits)
{
    for (char digit : digits) {
        drawGlyph(r, x, y, digit);
        x += 6;
    }
}

void drawLabels(Raster& r)
{
    // Voltage labels, centred over their ticks, two blank rows above them.
    drawNumber(r, 120, 51, "3");
    drawNumber(r, 95, 51, "6");
    drawNumber(r, 70, 51, "9");
    drawNumber(r, 42, 51, "12");
    // Current labels, two blank columns right of their ticks.
    drawNumber(r, 154, 80, "10");
    drawNumber(r, 154, 101, "20");
    drawNumber(r, 154, 120, "30");
    drawNumber(r, 154, 139, "40");

    // Axis names: the letters stand on the middle ten of the slash's twelve
    // rows.
    drawGlyph(r, 5, 47, 'U');
    drawGlyph(r, 15, 46, '/');
    drawGlyph(r, 22, 47, 'V');

    drawGlyph(r, 157, 161, 'I');
    drawGlyph(r, 162, 160, '/');
    drawGlyph(r, 168, 164, 'm');
    drawGlyph(r, 179, 161, 'A');
}

// ---------------------------------------------------------------------------
// Curve, 2 px thick

// Forward branch: the left column of its 2-px run at some rows; between them
// it runs straight. Near the origin it is wider, where it bends away from the
// axis.
struct Anchor {
    int y;
    int x;
};
constexpr std::array ForwardAnchors = {
    Anchor{57, 162}, Anchor{55, 163}, Anchor{50, 165}, Anchor{45, 167}, Anchor{40, 169}, Anchor{35, 170},
    Anchor{30, 172}, Anchor{25, 173}, Anchor{20, 174}, Anchor{15, 176}, Anchor{10, 177}, Anchor{6, 178},
};
constexpr std::array ForwardFoot = {
    Run{62, 150, 159}, Run{61, 157, 160}, Run{60, 159, 161}, Run{59, 160, 162}, Run{58, 161, 163},
};

void drawForwardBranch(Raster& r)
{
    for (const Run& run : ForwardFoot)
        r.row(run.y, run.x0, run.x1, colour::Black);
    for (std::size_t i = 0; i + 1 < ForwardAnchors.size(); ++i) {
        const Anchor lower = ForwardAnchors[i];
        const Anchor upper = ForwardAnchors[i + 1];
        for (int y = lower.y; y > upper.y; --y) {
            const double t = double(lower.y - y) / (lower.y - upper.y);
            const int x = pixelAt(lower.x + t * (upper.x - lower.x));
            r.row(y, x, x + 1, colour::Black);
        }
    }
    const Anchor top = ForwardAnchors.back();
    r.row(top.y, top.x, top.x + 1, colour::Black);
}

// Reverse branch: just under the U axis, falling very slightly to the left.
void drawReverseBranch(Raster& r, int step)
{
    // The 6 V and 9 V pictures carry the first run three columns further.
    r.row(66, step >= Step6V ? 98 : 101, 144, colour::Black);
    r.row(67, 77, 122, colour::Black);
    r.row(68, 75, 100, colour::Black);
    if (step == Step9V)
        r.set(100, 68, colour::White);
}

// The knee turns the curve straight down; the breakdown branch then leans
// left by one column about every 21 rows down to row 166.
constexpr std::array Knee = {Run{69, 74, 77}, Run{70, 74, 75}, Run{71, 74, 75}};
struct Stretch {
    int x;
    int y0;
    int y1;
};
constexpr std::array Breakdown = {
    Stretch{73, 72, 91}, Stretch{72, 92, 112}, Stretch{71, 113, 133}, Stretch{70, 134, 154}, Stretch{69, 155, 166},
};

void drawBreakdownBranch(Raster& r)
{
    for (const Run& run : Knee)
        r.row(run.y, run.x0, run.x1, colour::Black);
    for (const Stretch& s : Breakdown)
        r.fill(s.x, s.x + 1, s.y0, s.y1, colour::Black);
}

// ---------------------------------------------------------------------------
// Operating point

// The operating point of each step: the origin at 0 V, else on the tick of
// the voltage: on the reverse branch at 3 V and 6 V, on the breakdown branch
// at 9 V (17.5 mA).
struct Point {
    int x;
    int y;
};
constexpr std::array OperatingPoints = {
    Point{OriginX, OriginY},
    Point{122, 67},
    Point{97, 68},
    Point{72, 99},
};

void drawOperatingPoint(Raster& r, int step)
{
    const Point p = OperatingPoints[step];
    if (step == 0) {
        // A plus with 3-px arms on the origin.
        r.column(p.x, p.y - 3, p.y + 3, colour::Red);
        r.row(p.y, p.x - 3, p.x + 3, colour::Red);
        return;
    }
    // Lines to both axes, overshooting the point by 3 px: down from the U
    // axis's centre row, and leftwards from the I axis's right edge.
    r.column(p.x, OriginY, p.y + 3, colour::Red);
    r.row(p.y, p.x - 3, OriginX + 1, colour::Red);
}

Image drawGraph(int step)
{
    Raster r(Width, Height);
    drawAxes(r);
    drawTicks(r);
    drawLabels(r);
    drawForwardBranch(r);
    drawReverseBranch(r, step);
    drawBreakdownBranch(r);
    drawOperatingPoint(r, step);
    return std::move(r).image();
}

}  // namespace

Image characteristicGraph(int step)
{
    return drawGraph(std::clamp(step, 0, 3));
}

}  // namespace velunor::artwork
