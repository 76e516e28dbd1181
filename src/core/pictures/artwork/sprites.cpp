// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "core/pictures/artwork/sprites.h"

#include "core/pictures/artwork/palette.h"
#include "core/pictures/artwork/raster.h"

namespace velunor::artwork {
namespace {

// clang-format off
constexpr const char* ElectronRows[12] = {
    "WWWKKKKKKWWW",
    "WWKKKKKKKKWW",
    "WKKKOOOOOKKW",
    "WKKOOOOOOKKW",
    "KKOOOOOOOOKK",
    "KKOKKKKKKOKK",
    "KKOKKKKKKOKK",
    "KKOOOOOOOOKK",
    "WKKOOOOOOOKW",
    "WKKKOOOOKKKW",
    "WWKKKKKKKKWW",
    "WWWKKKKKKWWW",
};
// clang-format on

// clang-format off
constexpr const char* HoleRows[12] = {
    "WWWKKKKKKWWW",
    "WWKKKKKKKKWW",
    "WKKKBBBBKKKW",
    "WKKBBKKBBKKW",
    "KKBBBKKBBBKK",
    "KKBKKKKKKBKK",
    "KKBKKKKKKBKK",
    "KKBBBKKBBBKK",
    "WKKBBKKBBBKW",
    "WKKKBBBBKKKW",
    "WWKKKKKKKKWW",
    "WWWKKKKKKWWW",
};
// clang-format on

Rgb spriteColour(char key)
{
    // Every key other than K, O and B, 'W' included, paints white.
    switch (key) {
    case 'K': return colour::Black;
    case 'O': return colour::Orange;
    case 'B': return colour::Blue;
    default: return colour::White;
    }
}

// The grid must have 12 rows of 12 keys; grid() writes each row up to its terminating character,
// so a row's keys land in columns 0 to 11.
Image drawSprite(const char* const* rows)
{
    Raster r(12, 12);
    r.grid(0, 0, rows, 12, spriteColour);
    return std::move(r).image();
}

// Both signs share the horizontal bar; the plus adds the vertical one.
Image drawSign(bool plus)
{
    Raster r(39, 39);
    // The bar covers columns 6-32 and rows 17-22, 27 x 6 px; the vertical bar swaps the two
    // ranges, so the bars overlap in the square of columns and rows 17-22.
    r.fill(6, 32, 17, 22, colour::Black);
    if (plus)
        r.fill(17, 22, 6, 32, colour::Black);
    return std::move(r).image();
}

}  // namespace

// Each call draws a new image; BitmapLibrary keeps the result so that it is drawn only once.
Image electronSprite()
{
    return drawSprite(ElectronRows);
}

Image holeSprite()
{
    return drawSprite(HoleRows);
}

Image minusSign()
{
    return drawSign(false);
}

Image plusSign()
{
    return drawSign(true);
}

}  // namespace velunor::artwork
