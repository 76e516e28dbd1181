// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include "app/display_scaling.h"

#include <optional>

class QWidget;

namespace controls {
class Timer;
}

namespace velunor {

// How long the window's title tells that a factor did not fit.
inline constexpr int ScaleNoticeMilliseconds = 10000;

// Started from the launcher's projector actions or the menu, nobody sees the
// warning on standard error. When the requested factor had to fall back to 1,
// the window's title says so ("Velunor — zvětšení ×2 se na obrazovku
// nevejde") for ScaleNoticeMilliseconds from when the window is shown, then
// reads as before.
// Returns the timer that ends the notice (a child of the window, gone once it
// has run), or nullptr when there is nothing to tell.
controls::Timer* showScaleNotice(QWidget& window, const std::optional<ScaleFallback>& fallback);

}  // namespace velunor
