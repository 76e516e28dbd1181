// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include <QRgb>

// The colours of every picture in the program (24-bit RGB).
namespace artwork::colour {

inline constexpr QRgb White = qRgb(255, 255, 255);
inline constexpr QRgb Black = qRgb(0, 0, 0);
inline constexpr QRgb Red = qRgb(255, 0, 0);
inline constexpr QRgb Orange = qRgb(253, 135, 28);  // electron fill
inline constexpr QRgb Blue = qRgb(0, 128, 255);     // hole fill
inline constexpr QRgb SkyBlue = qRgb(166, 202, 240); // control panel

}  // namespace artwork::colour
