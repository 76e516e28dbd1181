// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include "core/pictures/image.h"

namespace velunor::artwork {

// The energy-band diagram of the junction at voltage step 0..3 (0, 3, 6, 9 V):
// an 866 x 386 black-on-white picture with the conduction-band edge, the
// dashed Fermi level, the valence-band edge and the junction line.
Image bandDiagram(int step);

}  // namespace velunor::artwork
