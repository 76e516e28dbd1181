// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include "core/pictures/image.h"

namespace velunor::artwork {

// The band edges at 9 V around their steep drop, at close range (345 x 333).
Image detailCloseUp();
// The same scene moved one pixel right, with the red-outlined arrow of a
// carrier lifted from the valence band into the conduction band.
Image detailCloseUpWithArrow();

}  // namespace velunor::artwork
