// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "core/scene/carriers.h"

#include "core/pictures/artwork/rounding.h"
#include "core/scene/controls.h"
#include "core/scene/voltage_steps.h"

namespace velunor {
namespace {

using artwork::roundHalfEven;

// The train of twelve behind its head, 30 px apart, in ascending slot order.
constexpr int TrainSpacing = 30;

// A head is the minority carrier whose `Left` is strictly beyond each of the
// other two; where the extreme is shared there is none.
enum class Extreme { Smallest, Largest };

const int* strictExtreme(const std::array<int, 3>& lefts, Extreme extreme)
{
    for (std::size_t i = 0; i < lefts.size(); ++i) {
        bool beyondOthers = true;
        for (std::size_t j = 0; j < lefts.size(); ++j)
            if (j != i)
                beyondOthers &= extreme == Extreme::Smallest ? lefts[i] < lefts[j] : lefts[i] > lefts[j];
        if (beyondOthers)
            return &lefts[i];
    }
    return nullptr;
}

std::array<int, 3> leftsOf(const CarrierTable& carriers, SlotRange group)
{
    return {carriers.left(group.first), carriers.left(group.first + 1), carriers.left(group.first + 2)};
}

struct LiningUp {
    Extreme electronHead;
    int (*electronTrainStart)(int headLeft);
    Extreme holeHead;
    int (*holeTrainStart)(int headLeft);
};

void lineUp(CarrierTable& carriers, const LiningUp& rule)
{
    const auto electrons = leftsOf(carriers, PSideElectrons);
    if (const int* head = strictExtreme(electrons, rule.electronHead))
        carriers.setLeft(NSideElectrons.first, rule.electronTrainStart(*head));
    for (int slot = NSideElectrons.first + 1; slot <= NSideElectrons.last; ++slot)
        carriers.setLeft(slot, carriers.left(slot - 1) + TrainSpacing);

    const auto holes = leftsOf(carriers, NSideHoles);
    if (const int* head = strictExtreme(holes, rule.holeHead))
        carriers.setLeft(PSideHoles.first, rule.holeTrainStart(*head));
    for (int slot = PSideHoles.first + 1; slot <= PSideHoles.last; ++slot)
        carriers.setLeft(slot, carriers.left(slot - 1) - TrainSpacing);
}

// The drift moves minority carriers 4 px a tick and the trains 1 px.
constexpr LiningUp DriftRule{
    Extreme::Smallest,
    [](int m) { return roundHalfEven((m - ElectronEntry) / 4.0 + ElectronJunction); },
    Extreme::Largest,
    [](int m) { return roundHalfEven(HoleJunction - (HoleEntry - m) / 4.0); },
};

// The avalanche moves everything 4 px a tick.
constexpr LiningUp AvalancheRule{
    Extreme::Largest,
    [](int m) { return m + 90; },
    Extreme::Smallest,
    [](int m) { return m - 90; },
};

}  // namespace

void driftLiningUp(CarrierTable& carriers)
{
    lineUp(carriers, DriftRule);
}

void avalancheLiningUp(CarrierTable& carriers)
{
    lineUp(carriers, AvalancheRule);
}

bool trainsOutOfDriftRange(const CarrierTable& carriers)
{
    for (int slot = NSideElectrons.first; slot <= NSideElectrons.last; ++slot)
        if (carriers.left(slot) < ElectronJunction || carriers.left(slot) >= ElectronExit)
            return true;
    for (int slot = PSideHoles.first; slot <= PSideHoles.last; ++slot)
        if (carriers.left(slot) <= HoleExit || carriers.left(slot) > HoleJunction)
            return true;
    return false;
}

namespace {

int rampTop(int left, int origin, int drop, int originLevel)
{
    return roundHalfEven(static_cast<double>((left - origin) * drop) / RampWidth + originLevel);
}

}  // namespace

int electronRampTop(int left, int step)
{
    return rampTop(left, ElectronRampStart, Levels.at(step).drop(), Levels.at(step).electronP);
}

int holeRampTop(int left, int step)
{
    return rampTop(left, HoleRampEnd, Levels.at(step).drop(), Levels.at(step).holeN);
}

void placeOnBandEdges(CarrierTable& carriers, int step)
{
    const BandLevels& level = Levels.at(step);

    for (int slot = PSideElectrons.first; slot <= PSideElectrons.last; ++slot)
        carriers[slot]->setTop(level.electronP);

    // An N-side electron left of the ramp (only just after the avalanche
    // lining-up) stays on the P side's flat level rather than fly off above
    // the band.
    for (int slot = NSideElectrons.first; slot <= NSideElectrons.last; ++slot) {
        const int left = carriers.left(slot);
        const int top = left < ElectronRampStart  ? level.electronP
                        : left <= ElectronRampEnd ? electronRampTop(left, step)
                                                  : level.electronN;
        carriers[slot]->setTop(top);
    }

    // Likewise a P-side hole right of the ramp stays on the N side's level.
    for (int slot = PSideHoles.first; slot <= PSideHoles.last; ++slot) {
        const int left = carriers.left(slot);
        const int top = left > HoleRampEnd      ? level.holeN
                        : left >= HoleRampStart ? holeRampTop(left, step)
                                                : level.holeP;
        carriers[slot]->setTop(top);
    }

    for (int slot = NSideHoles.first; slot <= NSideHoles.last; ++slot)
        carriers[slot]->setTop(level.holeN);

    for (int slot = 1; slot <= CarrierCount; ++slot) {
        const int left = carriers.left(slot);
        carriers[slot]->setVisible(left >= BandWindowFirst && left <= BandWindowLast);
    }
}

}  // namespace velunor
