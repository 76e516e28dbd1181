// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "core/scene/drift.h"

#include "core/scene/voltage_steps.h"

#include <array>

namespace velunor {
namespace {

struct DriftRun {
    SlotRange slots;
    int move;    // per tick
    int sentAt;  // the `Left` that sends a carrier back...
    int sentTo;  // ...to here
};

// Minority carriers are swept across the junction; the trains drift away from it.
// clang-format off
constexpr std::array<DriftRun, 4> DriftRuns{{
    {PSideElectrons, +4, ElectronJunction, ElectronEntry},
    {NSideElectrons, +1, ElectronExit, ElectronJunction},
    {NSideHoles, -4, HoleJunction, HoleEntry},
    {PSideHoles, -1, HoleExit, HoleJunction},
}};
// clang-format on

}  // namespace

void driftMove(CarrierTable& carriers)
{
    for (const DriftRun& run : DriftRuns)
        for (int slot = run.slots.first; slot <= run.slots.last; ++slot) {
            const int left = carriers.left(slot) + run.move;
            carriers.setLeft(slot, left == run.sentAt ? run.sentTo : left);
        }
}

}  // namespace velunor
