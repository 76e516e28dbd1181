// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include <QSize>

#include <optional>

class QWidget;

namespace velunor {

// The largest whole scale factor the program runs at.
inline constexpr int LargestScaleFactor = 8;

// Chooses how the windows scale on dense screens; runs before the application
// object exists. A factor in the environment that is no positive finite
// number is replaced by 1, with one warning line on standard error; one above
// 100 is taken as 100, which limitDisplayScaling then caps.
void configureDisplayScaling();

// A scale factor the program could not use, and the whole factor it uses
// instead.
struct ScaleFallback {
    double requested;
    int used;
};

// Runs once the application object exists and before any window does. When
// the primary screen's scale factor is below 1 (too small for the window's
// pictures, possible only where QT_SCALE_FACTOR_ROUNDING_POLICY is set), above
// LargestScaleFactor, or leaves a window whose client area is `clientSize`
// and whose frame is that of a usual desktop no room in the screen's
// available area, sets the environment for the largest whole factor that fits
// (1 for a factor below 1), writes one warning line on standard error and
// returns what it chose: the application object must then be created anew,
// since Qt reads the factors only as it starts.
std::optional<ScaleFallback> limitDisplayScaling(QSize clientSize);

// A frame that differs from the one limitDisplayScaling allows for is known
// only once the window system shows the window. Called right after the
// window's show(): when the window is first exposed and its frame reaches
// beyond its screen's available area, moves it back inside (its top-left
// corner first, should it be larger). Later moves are the user's.
void keepFrameOnScreen(QWidget& window);

}  // namespace velunor
