// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include <gtest/gtest.h>

#include "core/pictures/artwork/circuit.h"
#include "core/pictures/artwork/palette.h"
#include "support/pixels.h"

#include <vector>

using testing_support::allPixels;
using testing_support::describe;
using velunor::artwork::circuitDiagram;
namespace colour = velunor::artwork::colour;

namespace {

constexpr int Width = 190;
constexpr int Height = 176;

struct Block {
    int x0, x1, y0, y1;
};

// Every black pixel of the circuit, as blocks of columns x0..x1, rows y0..y1.
std::vector<Block> blackBlocks()
{
    std::vector<Block> blocks = {
        // The loop of wire; the bottom wire is broken between the plates.
        {12, 178, 27, 28},
        {12, 93, 150, 151},
        {98, 178, 150, 151},
        {12, 13, 27, 151},
        {177, 178, 27, 151},
        // Diode: triangle base, cathode bar and its flag.
        {83, 85, 16, 39},
        {103, 105, 14, 40},
        {98, 102, 14, 16},
        // Negative plate with rounded ends.
        {90, 93, 142, 159},
        {91, 92, 141, 141},
        {91, 92, 160, 160},
        // Positive plate with pointed ends.
        {98, 100, 131, 170},
        {99, 99, 130, 130},
        {99, 99, 171, 171},
        // Plus mark.
        {105, 106, 128, 133},
        {103, 108, 130, 131},
    };
    // The triangle's upper side, rows 17-26; the lower side mirrors it about
    // the wire's centre line (row 29 as row 26 ... row 38 as row 17).
    // clang-format off
    const Block upper[] = {
        {83, 87, 17, 17}, {83, 89, 18, 18}, {83, 91, 19, 19}, {87, 93, 20, 20}, {89, 94, 21, 21},
        {91, 96, 22, 22}, {93, 98, 23, 23}, {94, 100, 24, 24}, {96, 105, 25, 25}, {98, 105, 26, 26},
    };
    // clang-format on
    for (const Block& b : upper) {
        blocks.push_back(b);
        blocks.push_back({b.x0, b.x1, 55 - b.y0, 55 - b.y1});
    }
    return blocks;
}

// The dash strips beside the wires: design position, direction of travel
// (2 px per phase, phases 0..7), size, and the red dashes' offsets along the
// length (8 on, 8 off, red first).
struct Strip {
    const char* name;
    int left, top, width, height;
    int dx, dy;
};
// clang-format off
const Strip Strips[] = {
    {"left wire", 14, 29, 3, 105, 0, 2},
    {"right wire", 174, 44, 3, 105, 0, -2},
    {"top wire, left of the diode", 27, 29, 57, 3, -2, 0},
    {"top wire, right of the diode", 120, 29, 57, 3, -2, 0},
    {"bottom wire, left of the battery", 16, 147, 57, 3, 2, 0},
    {"bottom wire, right of the battery", 103, 147, 60, 3, 2, 0},
};
// clang-format on

bool redAt(int offset)
{
    return offset % 16 < 8;
}

// The 2-px wires of the loop, columns 12-178, rows 27-151.
bool onWire(int x, int y)
{
    const bool inLoop = x >= 12 && x <= 178 && y >= 27 && y <= 151;
    return inLoop && (x <= 13 || x >= 177 || y <= 28 || y >= 150);
}

}  // namespace

TEST(CircuitDiagram, IsA190By176PictureTheSameOnEveryCall)
{
    const velunor::Image image = circuitDiagram();
    EXPECT_EQ(image.size(), (velunor::Size{Width, Height}));
    EXPECT_TRUE(image == circuitDiagram());
}

// Wires, diode and battery pixel by pixel: black exactly there, white
// everywhere else, so the picture has just the two colours.
TEST(CircuitDiagram, MatchesTheDrawing)
{
    velunor::Image expected(Width, Height, colour::White);
    for (const Block& b : blackBlocks())
        for (int y = b.y0; y <= b.y1; ++y)
            for (int x = b.x0; x <= b.x1; ++x)
                expected.setPixel(x, y, colour::Black);

    const velunor::Image image = circuitDiagram();
    int mismatches = 0;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            if (image.pixel(x, y) != expected.pixel(x, y) && ++mismatches <= 10)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << describe(image.pixel(x, y)) << ", expected "
                              << describe(expected.pixel(x, y));
    EXPECT_EQ(mismatches, 0);
}

TEST(CircuitDiagram, DrawingEndsAtColumn178)
{
    EXPECT_TRUE(allPixels(circuitDiagram(), 179, Width - 1, 0, Height - 1, colour::White));
}

// Wherever a strip's red dash can stand over the picture, the picture is
// white, or at most a wire the strip touches (the top strip's end reaches the
// left wire at phase 7): the dashes never cross the diode or the battery.
TEST(CircuitDiagram, DashStripsRunOverWhiteOnly)
{
    const velunor::Image image = circuitDiagram();
    for (const Strip& s : Strips)
        for (int phase = 0; phase < 8; ++phase) {
            const int left = s.left + s.dx * phase;
            const int top = s.top + s.dy * phase;
            const bool vertical = s.height > s.width;
            for (int y = 0; y < s.height; ++y)
                for (int x = 0; x < s.width; ++x) {
                    const int along = vertical ? y : x;
                    if (!redAt(along) || onWire(left + x, top + y))
                        continue;
                    ASSERT_EQ(image.pixel(left + x, top + y), colour::White)
                        << s.name << " at phase " << phase << ", pixel (" << left + x << ", " << top + y << ")";
                }
        }
}

// The strips touch the wires: the columns and rows right inside the loop are
// clear along their whole length.
TEST(CircuitDiagram, InsideOfTheLoopIsClearBesideTheWires)
{
    const velunor::Image image = circuitDiagram();
    EXPECT_TRUE(allPixels(image, 14, 16, 29, 147, colour::White));
    EXPECT_TRUE(allPixels(image, 174, 176, 29, 148, colour::White));
    EXPECT_TRUE(allPixels(image, 14, 82, 29, 31, colour::White));
    EXPECT_TRUE(allPixels(image, 106, 176, 29, 31, colour::White));
    EXPECT_TRUE(allPixels(image, 14, 89, 147, 149, colour::White));
    EXPECT_TRUE(allPixels(image, 101, 176, 147, 149, colour::White));
    // ... and the wires themselves bound them.
    EXPECT_TRUE(allPixels(image, 12, 13, 27, 151, colour::Black));
    EXPECT_TRUE(allPixels(image, 177, 178, 27, 151, colour::Black));
}
