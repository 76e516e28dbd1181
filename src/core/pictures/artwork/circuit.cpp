// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "core/pictures/artwork/circuit.h"

#include "core/pictures/artwork/palette.h"
#include "core/pictures/artwork/raster.h"

#include <array>

namespace velunor::artwork {
namespace {

constexpr int Width = 190;
constexpr int Height = 176;

// The loop of wire, 2 px thick, square corners. The bottom wire is broken
// between the battery's plates.
constexpr int WireLeft = 12;
constexpr int WireRight = 178;
constexpr int WireTop = 27;
constexpr int WireBottom = 150;

void drawWires(Raster& r)
{
    r.fill(WireLeft, WireRight, WireTop, WireTop + 1, colour::Black);
    r.fill(WireLeft, 93, WireBottom, WireBottom + 1, colour::Black);
    r.fill(98, WireRight, WireBottom, WireBottom + 1, colour::Black);
    r.fill(WireLeft, WireLeft + 1, WireTop, WireBottom + 1, colour::Black);
    r.fill(WireRight - 1, WireRight, WireTop, WireBottom + 1, colour::Black);
}

// The diode on the top wire, anode left, cathode right: a triangle pointing
// right whose point touches the cathode bar.
struct Run {
    int y;
    int x0;
    int x1;
};

// The triangle's upper side, row by row from the top of the base down to the
// bar (base and bar included where the side joins them). The lower side
// mirrors it about the wire's centre line, between rows 27 and 28.
constexpr std::array UpperSide = {
    Run{17, 83, 87}, Run{18, 83, 89}, Run{19, 83, 91},  Run{20, 87, 93},  Run{21, 89, 94},
    Run{22, 91, 96}, Run{23, 93, 98}, Run{24, 94, 100}, Run{25, 96, 105}, Run{26, 98, 105},
};
constexpr int MirrorSum = WireTop + WireTop + 1;  // row y mirrors to MirrorSum - y

void drawDiode(Raster& r)
{
    // Triangle base (anode side).
    r.fill(83, 85, 16, 39, colour::Black);
    for (const Run& run : UpperSide) {
        r.row(run.y, run.x0, run.x1, colour::Black);
        r.row(MirrorSum - run.y, run.x0, run.x1, colour::Black);
    }
    // Cathode bar, with a flag at its upper end pointing back at the triangle.
    r.fill(103, 105, 14, 40, colour::Black);
    r.fill(98, 102, 14, 16, colour::Black);
}

// The battery on the bottom wire: the short thick negative plate on the
// left with rounded ends, the long thin positive plate on the right with
// pointed ends, and a plus beside the top of the positive plate.
void drawBattery(Raster& r)
{
    r.fill(90, 93, 142, 159, colour::Black);
    r.fill(91, 92, 141, 141, colour::Black);
    r.fill(91, 92, 160, 160, colour::Black);

    r.fill(98, 100, 131, 170, colour::Black);
    r.set(99, 130, colour::Black);
    r.set(99, 171, colour::Black);

    r.fill(105, 106, 128, 133, colour::Black);
    r.fill(103, 108, 130, 131, colour::Black);
}

Image drawCircuit()
{
    Raster r(Width, Height);
    drawWires(r);
    drawDiode(r);
    drawBattery(r);
    return std::move(r).image();
}

}  // namespace

Image circuitDiagram()
{
    return drawCircuit();
}

}  // namespace velunor::artwork
