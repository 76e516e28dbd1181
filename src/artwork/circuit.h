// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include <QImage>

namespace artwork {

// Battery and reverse-biased diode in one loop of wire, 190 x 176.
QImage circuitDiagram();

}  // namespace artwork
