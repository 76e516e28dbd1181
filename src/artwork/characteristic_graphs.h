// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include <QImage>

namespace artwork {

// The diode's current-voltage characteristic, 196 x 177, with the operating
// point of voltage step 0..3 marked in red.
QImage characteristicGraph(int step);

}  // namespace artwork
