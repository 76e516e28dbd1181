// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include "core/pictures/image.h"

namespace velunor::artwork {

// The diode's current-voltage characteristic, 196 x 177, with the operating
// point of voltage step 0..3 marked in red.
Image characteristicGraph(int step);

}  // namespace velunor::artwork
