// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include "core/pictures/image.h"

// The characters of the characteristic graph's scale labels and axis names,
// carried by the program as small bitmaps so that the picture comes out the
// same everywhere, whatever fonts a machine has.
namespace velunor::artwork::glyphs {

// One character as a grid of rows, all of the same width. Keys: '#' black,
// '1'..'9' anti-aliasing greys from light (1) to dark (9), '.' blank (the
// picture is left as it is there).
struct Glyph {
    const char* const* rows = nullptr;
    int width = 0;
    int height = 0;
};

// The grid of a character, or an empty glyph for a character that has none.
// Bold digits "0" "1" "2" "3" "4" "6" "9": 5 x 8, every one reaching all four
// edges of its grid. Axis names, cap height 10: 'U' italic (10 x 10), 'V'
// upright (9 x 10), 'I' italic (4 x 10), 'A' upright (9 x 10), 'm' upright
// (10 x 7, x-height only); '/' a solid 2-px stroke, 6 x 12.
Glyph glyph(char character);

// Colour of a key; white for the blank key.
Rgb shade(char key);

// Whether a key puts anything on the picture.
inline bool isInk(char key)
{
    return key == '#' || (key >= '1' && key <= '9');
}

}  // namespace velunor::artwork::glyphs
