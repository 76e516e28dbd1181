// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include <cmath>

// The program's two ways of making a whole pixel of a fractional position.
namespace velunor::artwork {

// Positions that the animation computes with a fraction (a sprite's `Top`
// from its `Left`): the nearest whole number, an exact half to the even one
// (169.5 gives 170, 164.5 gives 164). The default floating-point rounding
// mode does just that.
inline int roundHalfEven(double value)
{
    return static_cast<int>(std::nearbyint(value));
}

// The pixel that a point of a drawn line falls in, the point given in pixel
// units with pixel n covering n - 1/2 up to n + 1/2: the nearest whole number,
// a point on the border between two pixels going to the right or lower one.
// Every picture is drawn by this rule.
inline int pixelAt(double value)
{
    return static_cast<int>(std::floor(value + 0.5));
}

}  // namespace velunor::artwork
