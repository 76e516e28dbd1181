// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include "core/pictures/image.h"

// The colours of every picture in the program (24-bit RGB).
namespace velunor::artwork::colour {

inline constexpr Rgb White = rgb(255, 255, 255);
inline constexpr Rgb Black = rgb(0, 0, 0);
inline constexpr Rgb Red = rgb(255, 0, 0);
inline constexpr Rgb Orange = rgb(253, 135, 28);    // electron fill
inline constexpr Rgb Blue = rgb(0, 128, 255);       // hole fill
inline constexpr Rgb SkyBlue = rgb(166, 202, 240);  // control panel

}  // namespace velunor::artwork::colour
