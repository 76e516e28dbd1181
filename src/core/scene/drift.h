// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include "core/scene/carriers.h"

// The carrier rule of one tick of the drift (3 V and 6 V): every carrier moves
// along its band; a carrier landing exactly on the end of its run starts again
// from the beginning. It changes only `Left`s.
namespace velunor {

void driftMove(CarrierTable& carriers);

}  // namespace velunor
