// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "core/pictures/artwork/band_diagrams.h"

#include "core/pictures/artwork/monotone_cubic.h"
#include "core/pictures/artwork/palette.h"
#include "core/pictures/artwork/raster.h"
#include "core/pictures/artwork/rounding.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <vector>

namespace velunor::artwork {
namespace {

constexpr int Width = 866;
constexpr int Height = 386;

// Every line ends square at column 771; it starts at column 91 (92 at 0 V).
constexpr int LastColumn = 771;

// Centre-line positions are sampled this finely along a line, so that every
// pixel the pen passes over is painted, steep parts included.
constexpr int SamplesPerColumn = 64;

// The junction line: three columns around the junction column 434.
constexpr int JunctionLeft = 433;
constexpr int JunctionRight = 435;
constexpr int JunctionTop = 104;
constexpr int JunctionBottom = 275;

// The valence-band edge lies 37 rows below the conduction-band edge.
constexpr int BandGap = 37;

// Where the Fermi level is flat it is dashed with a period of 14 columns,
// 8 black and 6 white, mirror-symmetric about the junction column: P-side
// dashes cover columns 89 + 14n .. 96 + 14n, N-side dashes 436 + 14n ..
// 443 + 14n, the last one 758..765.
constexpr int FermiDashPeriod = 14;
constexpr int FermiDashLength = 8;
constexpr int PDashStart = 89;
constexpr int NDashStart = 436;
constexpr int LastDashEnd = 765;

// Inside the bend the Fermi level's dashes follow the curve instead, each
// given by the columns of its first and last pen centre (multiples of 1/16
// column). Measured along the curve they are about 6 to 8 pixels long and 2 to
// 5 pixels apart. They are placed so that each of the columns 408, 412, ...,
// 464 either falls into a gap or is crossed by a dash near its middle, which
// keeps the dash's run in that column centred within a row on the course and
// clear of the band edges.
struct Dash {
    double from;
    double to;
};

// The Fermi level's 2 x 2 pen has its top-left pixel at the centre rounded
// down.
int below(double v)
{
    return static_cast<int>(std::floor(v));
}

// Pen centres are taken every 1/64 column along a line: centre i lies at
// origin + i / 64, for i = 0 .. last.
struct Samples {
    double origin;
    int last;

    double at(int i) const { return origin + double(i) / SamplesPerColumn; }

    // The first centre at or right of v (last + 1 if there is none).
    int firstFrom(double v) const
    {
        int i = std::clamp(static_cast<int>(std::ceil((v - origin) * SamplesPerColumn)), 0, last + 1);
        while (i > 0 && at(i - 1) >= v)
            --i;
        while (i <= last && at(i) < v)
            ++i;
        return i;
    }

    // The first centre right of v (last + 1 if there is none).
    int firstAfter(double v) const
    {
        int i = std::clamp(static_cast<int>(std::floor((v - origin) * SamplesPerColumn)), 0, last + 1);
        while (i > 0 && at(i - 1) > v)
            --i;
        while (i <= last && at(i) <= v)
            ++i;
        return i;
    }
};

// Stamps a square pen of `size` pixels, `reach` pixels up and left of its
// centre, at a sequence of centres whose columns never decrease. Centres in
// one row at neighbouring columns make one run, painted as one block.
class PenTrail {
public:
    PenTrail(Raster& raster, int size, int reach) : raster_(raster), size_(size), reach_(reach) {}
    PenTrail(const PenTrail&) = delete;
    PenTrail& operator=(const PenTrail&) = delete;
    ~PenTrail() { flush(); }

    // Pen centres at every column from x0 to x1 in row y.
    void run(int x0, int x1, int y)
    {
        if (open_ && y == y_ && x0 >= x0_ && x0 <= x1_ + 1) {
            x1_ = std::max(x1_, x1);
            return;
        }
        flush();
        open_ = true;
        x0_ = x0;
        x1_ = x1;
        y_ = y;
    }
    void stamp(int x, int y) { run(x, x, y); }

    void flush()
    {
        if (open_)
            raster_.fill(x0_ - reach_, x1_ - reach_ + size_ - 1, y_ - reach_, y_ - reach_ + size_ - 1, colour::Black);
        open_ = false;
    }

private:
    Raster& raster_;
    int size_;
    int reach_;
    bool open_ = false;
    int x0_ = 0;
    int x1_ = 0;
    int y_ = 0;
};

// The pen at centres first .. last along the course, each centre at
// (round(t), round(course(t)) + rowOffset). Outside its knots the course is
// level, so there the centres make a single row, one per column (consecutive
// centres are 1/64 column apart); only in between is the course evaluated.
template <int (*Round)(double)>
void penAlong(PenTrail& trail, const MonotoneCubic& course, const Samples& samples, int first, int last, int rowOffset)
{
    if (first > last)
        return;
    const int bendFrom = std::clamp(samples.firstAfter(course.firstT()), first, last + 1);
    const int bendTo = std::clamp(samples.firstFrom(course.lastT()), bendFrom, last + 1);
    if (first < bendFrom)
        trail.run(Round(samples.at(first)), Round(samples.at(bendFrom - 1)), Round(course.firstValue()) + rowOffset);
    std::size_t segment = 0;
    for (int i = bendFrom; i < bendTo; ++i) {
        const double t = samples.at(i);
        trail.stamp(Round(t), Round(course.at(t, segment)) + rowOffset);
    }
    if (bendTo <= last)
        trail.run(Round(samples.at(bendTo)), Round(samples.at(last)), Round(course.lastValue()) + rowOffset);
}

// A band edge: the 3 x 3 square pen centred on the course, from column
// firstColumn to column 771 (pen centres firstColumn + 1 .. 770, rounded to
// the nearest pixel), moved down by rowOffset rows.
void drawBandEdge(Raster& raster, const MonotoneCubic& course, int firstColumn, int rowOffset)
{
    const Samples samples{firstColumn + 1.0, (LastColumn - 1 - (firstColumn + 1)) * SamplesPerColumn};
    PenTrail trail(raster, 3, 1);
    penAlong<pixelAt>(trail, course, samples, 0, samples.last, rowOffset);
}

// The Fermi level: the 2 x 2 pen (its top-left pixel at the centre rounded
// down) along the course from column firstColumn to the last dash at
// 758..765. Up to the P-side dash that ends at column pLastDashEnd and from
// the N-side dash that starts at column nFirstDashStart, the dashes keep the
// flat pattern; between them lie the bend's dashes.
void drawFermiLevel(Raster& raster, const MonotoneCubic& course, int firstColumn, int pLastDashEnd, int nFirstDashStart,
                    std::span<const Dash> bendDashes)
{
    const Samples samples{firstColumn + 0.5, (LastDashEnd - 1 - firstColumn) * SamplesPerColumn};
    PenTrail trail(raster, 2, 0);
    // A dash: the pen at those of the centres first .. last that lie between
    // columns `from` and `to` (both included).
    auto dash = [&](double from, double to, int first, int last) {
        penAlong<below>(trail, course, samples, std::max(first, samples.firstFrom(from)),
                        std::min(last, samples.firstAfter(to) - 1), 0);
    };
    // The flat pattern over centres first .. last: the dash that starts at
    // column c = dashStart + n * FermiDashPeriod takes the centres from c + 0.5 to
    // c + FermiDashLength - 1.5. (The centres lie a whole number of 64ths of a
    // column from a half column, so these bounds are met exactly.)
    auto flatDashes = [&](int dashStart, int first, int last) {
        if (first > last)
            return;
        int c = dashStart - FermiDashPeriod * ((dashStart - below(samples.at(first))) / FermiDashPeriod + 1);
        for (; c + 0.5 <= samples.at(last); c += FermiDashPeriod)
            dash(c + 0.5, c + FermiDashLength - 1.5, first, last);
    };
    const int pEnd = samples.firstAfter(pLastDashEnd - 0.5);                      // centres before it: P-side pattern
    const int nStart = std::max(pEnd, samples.firstFrom(nFirstDashStart + 0.5));  // from it: N-side
    flatDashes(PDashStart, 0, pEnd - 1);
    for (const Dash& d : bendDashes)
        dash(d.from, d.to, pEnd, nStart - 1);
    flatDashes(NDashStart, nStart, samples.last);
}

// The course of each line through its bend. The data are the middle rows of
// the drawn line (halves where its run has an even number of pixels) at every
// fourth column from 404 to 468, as the pictures were designed; where such a
// column falls into a gap of the Fermi level's dashes, the middle lies on the
// course between the neighbouring dashes. At 9 V (and slightly at 6 V) the
// lines fall less steeply behind the junction line, between columns 432 and
// 436, than on either side of it.
constexpr int TabulatedFrom = 404;
constexpr int TabulatedEvery = 4;
constexpr int TabulatedColumns = 17;  // 404, 408, ..., 468
using Middles = std::array<double, TabulatedColumns>;

struct LineMiddles {
    Middles conduction;
    Middles fermi;
    Middles valence;
};

// clang-format off
constexpr LineMiddles TabulatedMiddles[] = {
    {   // 0 V
        {160.5, 161, 162, 163, 164.5, 167, 169.5, 172, 174.5, 177.5, 180.5, 183, 185, 186, 187, 187, 188},
        {192.5, 192.5, 192.5, 192.5, 192.5, 192.5, 192.5, 192.5, 192.5, 192.5, 192.5, 192.5, 192.5, 192.5, 192.5, 192.5, 192.5},
        {197.5, 198, 199, 200, 201.5, 204, 206.5, 209, 211.5, 214.5, 217.5, 220, 222, 223, 224, 224, 225},
    },
    {   // 3 V
        {136.5, 137.5, 139.5, 143, 148, 154.5, 161.5, 169, 176.5, 186.5, 193.5, 200.5, 206, 209.5, 212, 213.5, 214},
        {168.5, 169, 169.5, 170.5, 173.5, 177, 182, 187.5, 194, 199.5, 206.5, 210.5, 215, 216.5, 218, 218.5, 218.5},
        {173.5, 174, 176, 179, 184, 189.5, 197, 205.5, 215, 225, 232.5, 239, 244, 247.5, 249.5, 250.5, 251},
    },
    {   // 6 V
        {114, 114.5, 116, 120.5, 129, 141, 154, 168, 178.5, 191.5, 203.5, 214, 224.5, 231.5, 235, 236, 237},
        {146.5, 146.5, 147.5, 150, 153.5, 161.5, 171.5, 185.5, 195, 206.5, 220.5, 230, 235, 239.5, 241, 241.5, 241.5},
        {151.5, 152.5, 154, 158.5, 167, 179, 192, 206, 216.5, 229.5, 241.5, 252, 262.5, 269.5, 273, 274, 274},
    },
    {   // 9 V
        {90, 91, 92.5, 96.5, 105.5, 121.5, 142, 165, 176.5, 198, 218, 236, 249, 256, 259, 260.5, 261},
        {122.5, 123.5, 125, 127.5, 132.5, 144, 160, 184, 196.5, 218, 234.5, 247, 257.5, 262, 264.5, 265, 265.5},
        {127.5, 129, 130.5, 134.5, 143.5, 159.5, 180, 203, 214.5, 236, 256, 274, 287, 294, 297, 298, 298},
    },
};
// clang-format on

// A correction of the tabulated middle at one column, in rows (multiples of
// 1/8, at most a row and a half). The pen stamps whole pixels, so a course
// laid exactly through the middles draws some runs half a row or a row off
// them. Each correction moves its knot so that the drawn runs come out on
// their middles or nearer them, while the course stays smooth and monotone;
// beside each is what it does to the drawn line (compared with the picture
// drawn without it): which tabulated columns it centres, or, where it moves
// no run at a tabulated column, which columns in between it shapes.
struct Correction {
    int column;
    double rows;
};

// How a line's course is laid: level at its P-side flat (the middle row of
// its flat rows) up to column `leaves`, through the tabulated middles of
// columns `firstKnot` to `lastKnot`, corrected, and level at its N-side flat
// from column `reaches` on. `leaves` and `reaches` are placed so that the
// drawn bend begins and ends in its columns (the conduction-band edge bends
// over 404-465 at 0 and 3 V, 408-466 at 6 V and 407-466 at 9 V, the valence-
// band edge over 404-465 at 3 V and 404-461 at 6 and 9 V; the Fermi level
// stays level up to column 404 and from column 465). Tabulated columns nearer
// the shoulders are left out: the pen's rounding would only put a step there.
struct Bend {
    double pFlat;
    double leaves;
    int firstKnot;
    int lastKnot;
    std::span<const Correction> corrections;
    double reaches;
    double nFlat;
};

// clang-format off
constexpr Correction Conduction0VCorrections[] = {
    {432, -0.125},  // centres 436
    {448, 0.125},  // centres 444
    {452, -0.125},  // centres 460
};
// clang-format on
// clang-format off
constexpr Correction Conduction3VCorrections[] = {
    {412, -0.125},  // centres 412
    {416, -0.125},  // shapes columns 415-418
    {428, -0.375},  // shapes columns 426-429
    {432, -0.625},  // centres 428, 436 (and moves 432 half a row off)
    {436, 0.25},  // shapes column 437
    {440, -0.5},  // shapes column 442
    {444, 0.375},  // shapes columns 443-446
    {456, 0.125},  // centres 452
};
// clang-format on
// clang-format off
constexpr Correction Fermi3VCorrections[] = {
    {420, -0.25},  // shapes columns 421-423
    {428, -0.125},  // shapes column 429
    {440, 0.625},  // shapes columns 439-443
    {444, -0.625},  // shapes column 450
    {448, 0.375},  // shapes columns 445-450
    {452, -0.125},  // centres 448
};
// clang-format on
// clang-format off
constexpr Correction Valence3VCorrections[] = {
    {412, -0.25},  // centres 404, 408
    {416, -0.125},  // centres 416
    {420, -0.5},  // centres 416
    {428, -0.25},  // shapes column 431
    {432, -0.125},  // centres 436, 440
    {436, 0.25},  // centres 440
    {444, 0.375},  // shapes columns 443-446
    {452, 0.125},  // centres 456
};
// clang-format on
// clang-format off
constexpr Correction Conduction6VCorrections[] = {
    {428, 0.375},  // brings 432 half a row nearer
    {432, -0.75},  // centres 428, 436
    {436, 0.25},  // centres 440; brings 432 half a row nearer
    {444, -0.25},  // shapes column 437
    {448, 0.5},  // centres 444
    {452, 0.125},  // shapes columns 451-453
    {456, 0.25},  // centres 448, 456
};
// clang-format on
// clang-format off
constexpr Correction Fermi6VCorrections[] = {
    {420, 0.5},  // shapes column 421
    {424, -0.375},  // centres 420, 424
    {428, 0.25},  // shapes column 430
    {436, 0.5},  // shapes columns 438-439
    {440, 0.5},  // brings 440 half a row nearer
    {444, -0.125},  // shapes columns 441-442
    {452, 0.75},  // centres 452
    {460, 0.125},  // centres 456, 460
};
// clang-format on
// clang-format off
constexpr Correction Valence6VCorrections[] = {
    {408, -0.375},  // shapes columns 407-410
    {424, -0.125},  // shapes columns 423-426
    {428, 0.25},  // brings 432 half a row nearer
    {432, -0.75},  // centres 436
    {436, 0.25},  // centres 440; brings 432 half a row nearer
    {444, -0.25},  // shapes column 437
    {448, 0.5},  // centres 444
    {452, 0.125},  // centres 456
    {456, 0.125},  // centres 448, 456
};
// clang-format on
// clang-format off
constexpr Correction Conduction9VCorrections[] = {
    {412, -0.25},  // centres 412
    {416, -0.25},  // centres 412
    {420, -0.125},  // centres 424
    {424, -0.375},  // centres 420, 424; brings 428 half a row nearer
    {428, 1},  // brings 432 half a row nearer (and moves 428 half a row off)
    {436, 0.125},  // shapes column 439
    {440, -0.5},  // brings 436 half a row nearer
    {444, 0.75},  // brings 436, 440 half a row nearer (and moves 444 half a row off)
    {448, 0.625},  // shapes columns 446-449
    {452, 0.5},  // centres 448, 452
    {456, 0.25},  // centres 452
};
// clang-format on
// clang-format off
constexpr Correction Fermi9VCorrections[] = {
    {412, -0.375},  // shapes columns 409-415
    {416, -0.375},  // centres 420
    {424, -0.75},  // shapes columns 425-427
    {428, 0.875},  // brings 424 half a row nearer (and moves 428 half a row off)
    {432, -0.75},  // centres 432
    {436, 0.875},  // brings 436 half a row nearer
    {440, -0.5},  // brings 444 half a row nearer
    {444, 0.375},  // shapes columns 441-442
    {448, 0.75},  // brings 444 half a row nearer
    {452, -0.625},  // brings 448 half a row nearer
};
// clang-format on
// clang-format off
constexpr Correction Valence9VCorrections[] = {
    {412, -0.25},  // shapes column 409
    {416, -0.375},  // centres 412
    {420, -0.125},  // centres 420, 424
    {424, -0.375},  // centres 420, 424; brings 432 half a row nearer
    {428, 0.75},  // brings 432 half a row nearer
    {432, -0.125},  // brings 428 half a row nearer
    {436, 0.5},  // brings 428, 432, 440 half a row nearer
    {440, -1.5},  // brings 436 half a row nearer (and moves 440 half a row off)
    {444, 0.25},  // centres 444; brings 440 half a row nearer
    {448, 0.5},  // centres 444
    {452, 0.375},  // centres 452
    {456, 0.25},  // centres 452, 456
};
// clang-format on
constexpr Bend Conduction0V{160, 399.125, 412, 456, Conduction0VCorrections, 470.25, 188};
constexpr Bend Fermi0V{192.5, 404, 0, -1, {}, 468, 192.5};
constexpr Bend Conduction3V{136, 402.125, 412, 464, Conduction3VCorrections, 468.25, 214};
constexpr Bend Fermi3V{168.5, 402.375, 416, 456, Fermi3VCorrections, 465, 218.5};
constexpr Bend Valence3V{173, 400.375, 408, 456, Valence3VCorrections, 467.375, 251};
constexpr Bend Conduction6V{114, 407, 412, 460, Conduction6VCorrections, 468.375, 237};
constexpr Bend Fermi6V{146.5, 407, 412, 460, Fermi6VCorrections, 463.25, 241.5};
constexpr Bend Valence6V{151, 401.25, 408, 456, Valence6VCorrections, 462.25, 274};
constexpr Bend Conduction9V{90, 405.125, 412, 460, Conduction9VCorrections, 469.125, 261};
constexpr Bend Fermi9V{122.5, 400.75, 408, 464, Fermi9VCorrections, 474.625, 265.5};
constexpr Bend Valence9V{127, 401.625, 412, 456, Valence9VCorrections, 462, 298};

// At 0 V the Fermi level is straight: level from one end to the other.
static_assert(Fermi0V.pFlat == Fermi0V.nFlat && Fermi0V.corrections.empty());

MonotoneCubic course(const Bend& bend, const Middles& middles)
{
    std::vector<double> columns{bend.leaves};
    std::vector<double> rows{bend.pFlat};
    for (int column = bend.firstKnot; column <= bend.lastKnot; column += TabulatedEvery) {
        double row = middles[(column - TabulatedFrom) / TabulatedEvery];
        for (const Correction& correction : bend.corrections)
            if (correction.column == column)
                row += correction.rows;
        columns.push_back(column);
        rows.push_back(row);
    }
    columns.push_back(bend.reaches);
    rows.push_back(bend.nFlat);
    return MonotoneCubic(std::move(columns), std::move(rows), EndSlopes::Level);
}

// clang-format off
constexpr Dash BendDashes3V[] = {
    {409.125, 414.1875}, {419.125, 422.9375}, {426.8125, 429.9375}, {433.125, 436},
    {439.1875, 442.1875}, {445.6875, 449.1875}, {453.8125, 458.9375},
};
// clang-format on
// clang-format off
constexpr Dash BendDashes6V[] = {
    {408.8125, 413.4375}, {417.6875, 420.6875}, {423.4375, 425.5}, {427.375, 429.125},
    {430.8125, 432.625}, {434.8125, 436.75}, {438.6875, 440.375}, {441.75, 442.9375},
    {445, 446.6875}, {449, 451.6875}, {455.1875, 459.875},
};
// clang-format on
// clang-format off
constexpr Dash BendDashes9V[] = {
    {409.25, 414.1875}, {418.3125, 420.9375}, {423, 424.5}, {425.625, 426.5625},
    {427.5625, 428.5625}, {429.5625, 430.5}, {431.625, 432.9375}, {434.75, 436.1875},
    {437.3125, 438.25}, {439.3125, 440.375}, {441.4375, 442.375}, {443.5, 445.0625},
    {447.0625, 448.8125}, {451.5625, 453.75}, {457.0625, 460.875},
};
// clang-format on

struct Diagram {
    int firstColumn;
    const Bend* conduction;
    const Bend* fermi;
    const Bend* valence;      // none: the conduction-band edge, 37 rows lower
    int pLastFlatDashEnd;     // the Fermi level's last P-side dash of the flat pattern
    int nFirstFlatDashStart;  // and its first N-side one
    std::span<const Dash> bendDashes;
};

// At 0 V the Fermi level's flat dashes meet the junction line from both sides
// (425-432 and 436-443); at 3, 6 and 9 V they give way to the bend after the
// dash at 397-404 and resume with the dash at 465-471.
// clang-format off
constexpr Diagram Diagrams[] = {
    {92, &Conduction0V, &Fermi0V, nullptr, 432, 436, {}},
    {91, &Conduction3V, &Fermi3V, &Valence3V, 404, 465, BendDashes3V},
    {91, &Conduction6V, &Fermi6V, &Valence6V, 404, 465, BendDashes6V},
    {91, &Conduction9V, &Fermi9V, &Valence9V, 404, 465, BendDashes9V},
};
// clang-format on

Image draw(int step)
{
    const Diagram& diagram = Diagrams[step];
    const LineMiddles& middles = TabulatedMiddles[step];
    Raster raster(Width, Height);
    const MonotoneCubic conduction = course(*diagram.conduction, middles.conduction);
    drawBandEdge(raster, conduction, diagram.firstColumn, 0);
    if (!diagram.valence)
        drawBandEdge(raster, conduction, diagram.firstColumn, BandGap);
    else
        drawBandEdge(raster, course(*diagram.valence, middles.valence), diagram.firstColumn, 0);
    drawFermiLevel(raster, course(*diagram.fermi, middles.fermi), diagram.firstColumn, diagram.pLastFlatDashEnd,
                   diagram.nFirstFlatDashStart, diagram.bendDashes);
    raster.fill(JunctionLeft, JunctionRight, JunctionTop, JunctionBottom, colour::Black);
    return std::move(raster).image();
}

}  // namespace

Image bandDiagram(int step)
{
    return draw(std::clamp(step, 0, 3));
}

}  // namespace velunor::artwork
