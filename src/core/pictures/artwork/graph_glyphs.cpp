// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "core/pictures/artwork/graph_glyphs.h"

#include <cstddef>

namespace velunor::artwork::glyphs {
namespace {

// Bold digits, 8 px tall.

// clang-format off
constexpr const char* Zero[] = {
    "3###3",
    "##.##",
    "##.##",
    "##.##",
    "##.##",
    "##.##",
    "##.##",
    "3###3",
};
// clang-format on

// clang-format off
constexpr const char* One[] = {
    "..7##",
    ".8###",
    "8#4##",
    "#5.##",
    "...##",
    "...##",
    "...##",
    "...##",
};
// clang-format on

// clang-format off
constexpr const char* Two[] = {
    "5###5",
    "##.##",
    "...##",
    "..6#6",
    ".6#6.",
    "6#6..",
    "##...",
    "#####",
};
// clang-format on

// clang-format off
constexpr const char* Three[] = {
    "5###5",
    "##.##",
    "...##",
    "..##4",
    "...##",
    "...##",
    "##.##",
    "5###5",
};
// clang-format on

// clang-format off
constexpr const char* Four[] = {
    "..6##",
    ".7###",
    ".#5##",
    "5#.##",
    "##.##",
    "#####",
    "...##",
    "...##",
};
// clang-format on

// clang-format off
constexpr const char* Six[] = {
    "4###5",
    "##..5",
    "##...",
    "####4",
    "##.##",
    "##.##",
    "##.##",
    "4###4",
};
// clang-format on

// clang-format off
constexpr const char* Nine[] = {
    "4###4",
    "##.##",
    "##.##",
    "##.##",
    "4####",
    "...##",
    "5..##",
    "5###4",
};
// clang-format on

// Axis names: cap height 10 px, regular weight.

// clang-format off
constexpr const char* ItalicU[] = {
    "..#4....68",
    ".2#2....86",
    ".4#.....#4",
    ".78....2#2",
    ".95....59.",
    "1#3....77.",
    "3#1....95.",
    "6#....3#1.",
    "3#5..4#5..",
    ".7#9##5...",
};
// clang-format on

// clang-format off
constexpr const char* UprightV[] = {
    "87.....78",
    "5#1...1#5",
    "1#4...4#1",
    ".78...87.",
    ".4#2.2#4.",
    "..#5.5#..",
    "..69.96..",
    "..2#5#2..",
    "...9#9...",
    "...5#5...",
};
// clang-format on

// clang-format off
constexpr const char* ItalicI[] = {
    "..4#",
    "..78",
    "..96",
    ".1#4",
    ".4#1",
    ".69.",
    ".96.",
    "1#4.",
    "3#2.",
    "69..",
};
// clang-format on

// clang-format off
constexpr const char* UprightM[] = {
    "#7##36##3.",
    "##3.7#3.7#",
    "#2..2#..2#",
    "#2..2#..2#",
    "#2..2#..2#",
    "#2..2#..2#",
    "#2..2#..2#",
};
// clang-format on

// clang-format off
constexpr const char* UprightA[] = {
    "...5#5...",
    "...9#9...",
    "..2#5#2..",
    "..69.96..",
    "..#5.5#..",
    ".4#2.2#4.",
    ".7#####7.",
    "1#7...7#1",
    "5#1...1#5",
    "87.....78",
};
// clang-format on

// Solid, no anti-aliasing: it leans one column every two or three rows.
// clang-format off
constexpr const char* Slash[] = {
    "....##",
    "....##",
    "...##.",
    "...##.",
    "...##.",
    "..##..",
    "..##..",
    ".##...",
    ".##...",
    ".##...",
    "##....",
    "##....",
};
// clang-format on

template <std::size_t N>
constexpr Glyph make(const char* const (&rows)[N], int width)
{
    return Glyph{rows, width, static_cast<int>(N)};
}

}  // namespace

Glyph glyph(char character)
{
    switch (character) {
    case '0': return make(Zero, 5);
    case '1': return make(One, 5);
    case '2': return make(Two, 5);
    case '3': return make(Three, 5);
    case '4': return make(Four, 5);
    case '6': return make(Six, 5);
    case '9': return make(Nine, 5);
    case 'U': return make(ItalicU, 10);
    case 'V': return make(UprightV, 9);
    case 'I': return make(ItalicI, 4);
    case 'm': return make(UprightM, 10);
    case 'A': return make(UprightA, 9);
    case '/': return make(Slash, 6);
    default: return {};
    }
}

Rgb shade(char key)
{
    if (key == '#')
        return rgb(0, 0, 0);
    if (key >= '1' && key <= '9') {
        const int level = 255 - 25 * (key - '0');
        return rgb(level, level, level);
    }
    return rgb(255, 255, 255);
}

}  // namespace velunor::artwork::glyphs
