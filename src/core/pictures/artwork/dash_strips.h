// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include "core/pictures/image.h"

namespace velunor::artwork {

// The current-flow dash patterns: red for 8 px, white for 8 px, red first,
// along the length; every line across the width alike. Their bottom-left pixel
// is white, the key colour of the transparent strips that show them.
Image verticalDashStrip();    // 15 x 1552
Image horizontalDashStrip();  // 3000 x 15

// The length along a strip after which its pattern repeats.
inline constexpr int FlowDashPeriod = 16;

}  // namespace velunor::artwork
