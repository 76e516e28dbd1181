// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include "core/pictures/artwork/dash_strips.h"
#include "core/scene/carriers.h"

// The carrier rules of one tick of the avalanche (9 V). They change only
// `Left`s, except that a freshly created electron-hole pair is put on the
// valence band for one frame.
namespace velunor {

// In the order a tick runs them.
void avalancheMove(CarrierTable& carriers);
void applySpacingRules(CarrierTable& carriers);
void avalancheSendBack(CarrierTable& carriers);
void createPairs(CarrierTable& carriers);  // after the carriers are placed

// The dash strips run round the circuit 2 px a phase; after as many phases
// as make one period of their pattern, the pattern looks as at phase zero.
inline constexpr int DashStep = 2;
inline constexpr int FlowPhases = artwork::FlowDashPeriod / DashStep;

}  // namespace velunor
