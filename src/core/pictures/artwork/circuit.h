// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include "core/pictures/image.h"

namespace velunor::artwork {

// Battery and reverse-biased diode in one loop of wire, 190 x 176.
Image circuitDiagram();

}  // namespace velunor::artwork
