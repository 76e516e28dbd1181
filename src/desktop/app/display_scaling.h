// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include <QSize>

namespace velunor {

// The largest whole scale factor the program runs at.
inline constexpr int LargestScaleFactor = 8;

// Chooses how the windows scale on dense screens; runs before the application
// object exists. A factor in the environment that is no positive finite
// number is replaced by 1, with one warning line on standard error.
void configureDisplayScaling();

// Runs once the application object exists and before any window does. When
// the primary screen's scale factor is above LargestScaleFactor, or leaves a
// window whose client area is `clientSize` no room in the screen's available
// area, sets the environment for the largest whole factor that fits, writes
// one warning line on standard error and returns true: the application object
// must then be created anew, since Qt reads the factors only as it starts.
bool limitDisplayScaling(QSize clientSize);

}  // namespace velunor
