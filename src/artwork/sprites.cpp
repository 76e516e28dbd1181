// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "artwork/sprites.h"

#include "artwork/palette.h"
#include "artwork/raster.h"

namespace artwork {
namespace {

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

QRgb spriteColour(char key)
{
    switch (key) {
    case 'K': return colour::Black;
    case 'O': return colour::Orange;
    case 'B': return colour::Blue;
    default: return colour::White;
    }
}

QImage drawSprite(const char* const* rows)
{
    Raster r(12, 12);
    r.grid(0, 0, rows, 12, spriteColour);
    return r.image();
}

// Both signs share the horizontal bar; the plus adds the vertical one.
QImage drawSign(bool plus)
{
    Raster r(39, 39);
    r.fill(6, 32, 17, 22, colour::Black);
    if (plus)
        r.fill(17, 22, 6, 32, colour::Black);
    return r.image();
}

}  // namespace

QImage electronSprite()
{
    static const QImage image = drawSprite(ElectronRows);
    return image;
}

QImage holeSprite()
{
    static const QImage image = drawSprite(HoleRows);
    return image;
}

QImage minusSign()
{
    static const QImage image = drawSign(false);
    return image;
}

QImage plusSign()
{
    static const QImage image = drawSign(true);
    return image;
}

}  // namespace artwork
