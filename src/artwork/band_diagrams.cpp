// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "artwork/band_diagrams.h"

#include "artwork/palette.h"
#include "artwork/raster.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

namespace artwork {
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
constexpr int DashPeriod = 14;
constexpr int DashLength = 8;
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

struct Knot {
    double x;
    double y;
};

// A smooth monotone course through the knots (monotone cubic Hermite
// interpolation with Fritsch-Butland slopes), level before the first knot and
// after the last. Flat ends get slope zero, so the shoulders come out round.
class Course {
public:
    explicit Course(std::span<const Knot> knots)
        : knots_(knots.begin(), knots.end()), slopes_(knots.size(), 0.0)
    {
        const std::size_t n = knots_.size();
        for (std::size_t k = 1; k + 1 < n; ++k) {
            const double h0 = knots_[k].x - knots_[k - 1].x;
            const double h1 = knots_[k + 1].x - knots_[k].x;
            const double d0 = (knots_[k].y - knots_[k - 1].y) / h0;
            const double d1 = (knots_[k + 1].y - knots_[k].y) / h1;
            if (d0 * d1 > 0.0)
                slopes_[k] = 3.0 * (h0 + h1) / ((2.0 * h1 + h0) / d0 + (h1 + 2.0 * h0) / d1);
        }
    }

    double firstX() const { return knots_.front().x; }
    double lastX() const { return knots_.back().x; }
    double firstY() const { return knots_.front().y; }
    double lastY() const { return knots_.back().y; }

    // The course at x. `k` (at least 1) is where the search for x's segment
    // starts: 1, or the segment that a call for a smaller x ended on.
    double at(double x, std::size_t& k) const
    {
        if (x <= knots_.front().x)
            return knots_.front().y;
        if (x >= knots_.back().x)
            return knots_.back().y;
        while (knots_[k].x < x)
            ++k;
        const Knot& a = knots_[k - 1];
        const Knot& b = knots_[k];
        const double h = b.x - a.x;
        const double s = (x - a.x) / h;
        const double s2 = s * s;
        const double s3 = s2 * s;
        return (2.0 * s3 - 3.0 * s2 + 1.0) * a.y + (s3 - 2.0 * s2 + s) * h * slopes_[k - 1]
               + (-2.0 * s3 + 3.0 * s2) * b.y + (s3 - s2) * h * slopes_[k];
    }

private:
    std::vector<Knot> knots_;
    std::vector<double> slopes_;
};

int nearest(double v)
{
    return static_cast<int>(std::floor(v + 0.5));
}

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
    PenTrail(Raster& raster, int size, int reach)
        : raster_(raster), size_(size), reach_(reach)
    {
    }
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
            raster_.fill(x0_ - reach_, x1_ - reach_ + size_ - 1, y_ - reach_, y_ - reach_ + size_ - 1,
                         colour::Black);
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
void penAlong(PenTrail& trail, const Course& course, const Samples& samples, int first, int last, int rowOffset)
{
    if (first > last)
        return;
    const int bendFrom = std::clamp(samples.firstAfter(course.firstX()), first, last + 1);
    const int bendTo = std::clamp(samples.firstFrom(course.lastX()), bendFrom, last + 1);
    if (first < bendFrom)
        trail.run(Round(samples.at(first)), Round(samples.at(bendFrom - 1)), Round(course.firstY()) + rowOffset);
    std::size_t segment = 1;
    for (int i = bendFrom; i < bendTo; ++i) {
        const double t = samples.at(i);
        trail.stamp(Round(t), Round(course.at(t, segment)) + rowOffset);
    }
    if (bendTo <= last)
        trail.run(Round(samples.at(bendTo)), Round(samples.at(last)), Round(course.lastY()) + rowOffset);
}

// A band edge: the 3 x 3 square pen centred on the course, from column
// firstColumn to column 771 (pen centres firstColumn + 1 .. 770, rounded to
// the nearest pixel), moved down by rowOffset rows.
void drawBandEdge(Raster& raster, const Course& course, int firstColumn, int rowOffset)
{
    const Samples samples{firstColumn + 1.0, (LastColumn - 1 - (firstColumn + 1)) * SamplesPerColumn};
    PenTrail trail(raster, 3, 1);
    penAlong<nearest>(trail, course, samples, 0, samples.last, rowOffset);
}

// The Fermi level: the 2 x 2 pen (its top-left pixel at the centre rounded
// down) along the course from column firstColumn to the last dash at
// 758..765. Up to the P-side dash that ends at column pLastDashEnd and from
// the N-side dash that starts at column nFirstDashStart, the dashes keep the
// flat pattern; between them lie the bend's dashes.
void drawFermiLevel(Raster& raster, const Course& course, int firstColumn, int pLastDashEnd,
                    int nFirstDashStart, std::span<const Dash> bendDashes)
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
    // column c = dashStart + n * DashPeriod takes the centres from c + 0.5 to
    // c + DashLength - 1.5. (The centres lie a whole number of 64ths of a
    // column from a half column, so these bounds are met exactly.)
    auto flatDashes = [&](int dashStart, int first, int last) {
        if (first > last)
            return;
        int c = dashStart - DashPeriod * ((dashStart - below(samples.at(first))) / DashPeriod + 1);
        for (; c + 0.5 <= samples.at(last); c += DashPeriod)
            dash(c + 0.5, c + DashLength - 1.5, first, last);
    };
    const int pEnd = samples.firstAfter(pLastDashEnd - 0.5);  // centres before it: P-side pattern
    const int nStart = std::max(pEnd, samples.firstFrom(nFirstDashStart + 0.5));  // from it: N-side
    flatDashes(PDashStart, 0, pEnd - 1);
    for (const Dash& d : bendDashes)
        dash(d.from, d.to, pEnd, nStart - 1);
    flatDashes(NDashStart, nStart, samples.last);
}

// Centre lines of the lines in the bends. Each starts level at the line's
// P-side middle row and ends level at its N-side middle row. In between it
// follows the middle rows of the drawn line at every fourth column from 404 to
// 468, each knot nudged (by at most a row and a half) so that the drawn runs
// come out centred within a row of those middles while the course stays
// smooth, and the start and end knots are placed so that the bends begin and
// end in their columns: the conduction-band edge bends over 404-465 at 0 and
// 3 V, 408-466 at 6 V and 407-466 at 9 V, the valence-band edge over 404-465
// at 0 and 3 V and 404-461 at 6 and 9 V, and the Fermi level stays level up to
// column 404 and from column 465. Knots near the shoulders that the pen's
// rounding would only put on a step are left out.
//
// At 9 V (and slightly at 6 V) the lines fall less steeply behind the
// junction line, between columns 432 and 436, than on either side of it.
constexpr Knot Conduction0V[] = {
    {399.125, 160}, {412, 162}, {416, 163}, {420, 164.5}, {424, 166.875}, {428, 169.5},
    {432, 171.875}, {436, 174.5}, {440, 177.5}, {444, 180.5}, {448, 183.125},
    {452, 184.875}, {456, 186}, {470.25, 188},
};
constexpr Knot Fermi0V[] = {{404, 192.5}, {468, 192.5}};

constexpr Knot Conduction3V[] = {
    {402.125, 136}, {412, 139.375}, {416, 142.875}, {420, 148.125}, {424, 154.375},
    {428, 161.125}, {432, 168.375}, {436, 176.75}, {440, 186}, {444, 193.875}, {448, 200.5},
    {452, 206}, {456, 209.625}, {460, 212.125}, {464, 213.5}, {468.25, 214},
};
constexpr Knot Fermi3V[] = {
    {402.375, 168.5}, {416, 170.5}, {420, 173.25}, {424, 177}, {428, 181.875},
    {432, 187.75}, {436, 194}, {440, 200.125}, {444, 205.875}, {448, 210.875},
    {452, 214.875}, {456, 216.625}, {465, 218.5},
};
constexpr Dash BendDashes3V[] = {
    {409.125, 414.1875}, {419.125, 422.9375}, {426.8125, 429.9375}, {433.125, 436},
    {439.1875, 442.1875}, {445.6875, 449.1875}, {453.8125, 458.9375},
};
constexpr Knot Valence3V[] = {
    {400.375, 173}, {408, 174}, {412, 175.75}, {416, 178.875}, {420, 183.5}, {424, 189.5},
    {428, 196.75}, {432, 205.375}, {436, 215.25}, {440, 225}, {444, 232.875},
    {448, 239.125}, {452, 244.125}, {456, 247.5}, {467.375, 251},
};

constexpr Knot Conduction6V[] = {
    {407, 114}, {412, 116}, {416, 120.5}, {420, 129.125}, {424, 141}, {428, 154.375},
    {432, 167.25}, {436, 178.75}, {440, 191.25}, {444, 203.25}, {448, 214.5},
    {452, 224.625}, {456, 231.75}, {460, 235}, {468.375, 237},
};
constexpr Knot Fermi6V[] = {
    {407, 146.5}, {412, 147.5}, {416, 149.75}, {420, 154}, {424, 161.125}, {428, 171.75},
    {432, 185.375}, {436, 195.5}, {440, 207}, {444, 220.375}, {448, 230}, {452, 235.75},
    {456, 239.5}, {460, 241.125}, {463.25, 241.5},
};
constexpr Dash BendDashes6V[] = {
    {408.8125, 413.4375}, {417.6875, 420.6875}, {423.4375, 425.5}, {427.375, 429.125},
    {430.8125, 432.625}, {434.8125, 436.75}, {438.6875, 440.375}, {441.75, 442.9375},
    {445, 446.6875}, {449, 451.6875}, {455.1875, 459.875},
};
constexpr Knot Valence6V[] = {
    {401.25, 151}, {408, 152.125}, {412, 154}, {416, 158.5}, {420, 167}, {424, 178.875},
    {428, 192.25}, {432, 205.25}, {436, 216.75}, {440, 229.25}, {444, 241.25},
    {448, 252.5}, {452, 262.625}, {456, 269.625}, {462.25, 274},
};

constexpr Knot Conduction9V[] = {
    {405.125, 90}, {412, 92.25}, {416, 96.25}, {420, 105.375}, {424, 121.125}, {428, 143},
    {432, 165}, {436, 176.625}, {440, 197.5}, {444, 218.75}, {448, 236.625}, {452, 249.5},
    {456, 256.25}, {460, 259.25}, {469.125, 261},
};
constexpr Knot Fermi9V[] = {
    {400.75, 122.5}, {408, 123.375}, {412, 124.625}, {416, 127.125}, {420, 132.625},
    {424, 143.25}, {428, 160.875}, {432, 183.25}, {436, 197.375}, {440, 217.5},
    {444, 234.875}, {448, 247.75}, {452, 256.875}, {456, 262.125}, {460, 264.375},
    {464, 265}, {474.625, 265.5},
};
constexpr Dash BendDashes9V[] = {
    {409.25, 414.1875}, {418.3125, 420.9375}, {423, 424.5}, {425.625, 426.5625},
    {427.5625, 428.5625}, {429.5625, 430.5}, {431.625, 432.9375}, {434.75, 436.1875},
    {437.3125, 438.25}, {439.3125, 440.375}, {441.4375, 442.375}, {443.5, 445.0625},
    {447.0625, 448.8125}, {451.5625, 453.75}, {457.0625, 460.875},
};
constexpr Knot Valence9V[] = {
    {401.625, 127}, {412, 130.25}, {416, 134.125}, {420, 143.375}, {424, 159.125},
    {428, 180.75}, {432, 202.875}, {436, 215}, {440, 234.5}, {444, 256.25}, {448, 274.5},
    {452, 287.375}, {456, 294.25}, {462, 298},
};

struct Diagram {
    int firstColumn;
    std::span<const Knot> conduction;
    std::span<const Knot> fermi;
    std::span<const Knot> valence;  // empty: the conduction-band edge, 37 rows lower
    int pLastFlatDashEnd;           // the Fermi level's last P-side dash of the flat pattern
    int nFirstFlatDashStart;        // and its first N-side one
    std::span<const Dash> bendDashes;
};

// At 0 V the Fermi level is straight and its flat dashes meet the junction
// line from both sides (425-432 and 436-443); at 3, 6 and 9 V they give way to
// the bend after the dash at 397-404 and resume with the dash at 465-471.
const Diagram Diagrams[] = {
    {92, Conduction0V, Fermi0V, {}, 432, 436, {}},
    {91, Conduction3V, Fermi3V, Valence3V, 404, 465, BendDashes3V},
    {91, Conduction6V, Fermi6V, Valence6V, 404, 465, BendDashes6V},
    {91, Conduction9V, Fermi9V, Valence9V, 404, 465, BendDashes9V},
};

QImage draw(const Diagram& diagram)
{
    Raster raster(Width, Height);
    const Course conduction(diagram.conduction);
    drawBandEdge(raster, conduction, diagram.firstColumn, 0);
    if (diagram.valence.empty())
        drawBandEdge(raster, conduction, diagram.firstColumn, BandGap);
    else
        drawBandEdge(raster, Course(diagram.valence), diagram.firstColumn, 0);
    drawFermiLevel(raster, Course(diagram.fermi), diagram.firstColumn, diagram.pLastFlatDashEnd,
                   diagram.nFirstFlatDashStart, diagram.bendDashes);
    raster.fill(JunctionLeft, JunctionRight, JunctionTop, JunctionBottom, colour::Black);
    return raster.image();
}

}  // namespace

QImage bandDiagram(int step)
{
    switch (std::clamp(step, 0, 3)) {
    case 0: {
        static const QImage image = draw(Diagrams[0]);
        return image;
    }
    case 1: {
        static const QImage image = draw(Diagrams[1]);
        return image;
    }
    case 2: {
        static const QImage image = draw(Diagrams[2]);
        return image;
    }
    default: {
        static const QImage image = draw(Diagrams[3]);
        return image;
    }
    }
}

}  // namespace artwork
