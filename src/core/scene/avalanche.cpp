// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "core/scene/avalanche.h"

#include "core/scene/controls.h"
#include "core/scene/voltage_steps.h"

#include <array>

namespace velunor {
namespace {

constexpr int AvalancheSpeed = 4;

// The carriers by the slots of their roles (see carriers.h).
using namespace slot;

// A pair carrier keeps its distance from its neighbour on the band:
// while `Left` of carrier compares with `Left` of reference + offset, it moves
// by shift on top of the common 4 px.
enum class Compare { Greater, Less };
struct SpacingRule {
    Slot carrier;
    Compare compare;
    Slot reference;
    int offset;
    int shift;
};

// clang-format off
constexpr std::array<SpacingRule, 15> SpacingRules{{
    {Lead1Pair3Electron, Compare::Greater, AvalancheLead1, -30, -2},
    {Lead1Pair1Electron, Compare::Less, AvalancheLead1, +30, +2},
    {Lead1Pair2Electron, Compare::Less, Lead1Pair1Electron, +32, +4},
    {Lead2Pair3Electron, Compare::Greater, AvalancheLead2, -30, -2},
    {Lead2Pair1Electron, Compare::Less, AvalancheLead2, +30, +2},
    {Lead2Pair2Electron, Compare::Less, Lead2Pair1Electron, +32, +4},
    {Lead3Pair3Electron, Compare::Greater, AvalancheLead3, -30, -2},
    {Lead3Pair1Electron, Compare::Less, AvalancheLead3, +30, +2},
    {Lead3Pair2Electron, Compare::Less, Lead3Pair1Electron, +32, +4},
    {Lead1Pair1Hole, Compare::Greater, Lead1Pair2Hole, -28, -4},
    {Lead1Pair2Hole, Compare::Greater, Lead1Pair3Hole, -30, -2},
    {Lead2Pair1Hole, Compare::Greater, Lead2Pair2Hole, -28, -4},
    {Lead2Pair2Hole, Compare::Greater, Lead2Pair3Hole, -30, -2},
    {Lead3Pair1Hole, Compare::Greater, Lead3Pair2Hole, -28, -4},
    {Lead3Pair2Hole, Compare::Greater, Lead3Pair3Hole, -30, -2},
}};
// clang-format on

struct SendBack {
    std::array<Slot, 3> carriers;
    int sentAt;
    int sentTo;
};

// Only the minority carriers, the relay holes and the lead electrons return.
// clang-format off
constexpr std::array<SendBack, 4> SendBacks{{
    {{MinorityElectron1, MinorityElectron2, MinorityElectron3}, ElectronJunction, ElectronEntry},
    {{MinorityHole1, MinorityHole2, MinorityHole3}, HoleJunction, HoleEntry},
    {{RelayHole1, RelayHole2, RelayHole3}, HoleExit, HoleJunction},
    {{AvalancheLead1, AvalancheLead2, AvalancheLead3}, ElectronExit, ElectronJunction},
}};
// clang-format on

struct Pair {
    Slot electron;
    Slot hole;
};

// Each lead electron, back at the junction, knocks out three pairs.
struct LeadElectron {
    Slot lead;
    std::array<Pair, 3> pairs;
};

// clang-format off
constexpr std::array<LeadElectron, 3> LeadElectrons{{
    {AvalancheLead1,
     {{{Lead1Pair1Electron, Lead1Pair1Hole},
       {Lead1Pair2Electron, Lead1Pair2Hole},
       {Lead1Pair3Electron, Lead1Pair3Hole}}}},
    {AvalancheLead2,
     {{{Lead2Pair1Electron, Lead2Pair1Hole},
       {Lead2Pair2Electron, Lead2Pair2Hole},
       {Lead2Pair3Electron, Lead2Pair3Hole}}}},
    {AvalancheLead3,
     {{{Lead3Pair1Electron, Lead3Pair1Hole},
       {Lead3Pair2Electron, Lead3Pair2Hole},
       {Lead3Pair3Electron, Lead3Pair3Hole}}}},
}};
// clang-format on

// When the lead electron stands on `leadAt`, pair `pair` is created with its
// electron on `electronAt` and its hole two pixels left of it.
struct PairCreation {
    int leadAt;
    int pair;
    int electronAt;
};

// clang-format off
constexpr std::array<PairCreation, 3> PairCreations{{
    {ElectronJunction, 0, 424},
    {ElectronJunction, 1, 428},
    {436, 2, 428},
}};
// clang-format on

constexpr int HoleBesideElectron = -2;

}  // namespace

void avalancheMove(CarrierTable& carriers)
{
    for (int slot = AllElectrons.first; slot <= AllElectrons.last; ++slot)
        carriers.setLeft(slot, carriers.left(slot) + AvalancheSpeed);
    for (int slot = AllHoles.first; slot <= AllHoles.last; ++slot)
        carriers.setLeft(slot, carriers.left(slot) - AvalancheSpeed);
}

void applySpacingRules(CarrierTable& carriers)
{
    for (const SpacingRule& rule : SpacingRules) {
        const int left = carriers.left(rule.carrier);
        const int bound = carriers.left(rule.reference) + rule.offset;
        if (rule.compare == Compare::Greater ? left > bound : left < bound)
            carriers.setLeft(rule.carrier, left + rule.shift);
    }
}

void avalancheSendBack(CarrierTable& carriers)
{
    for (const SendBack& sendBack : SendBacks)
        for (Slot slot : sendBack.carriers)
            if (carriers.left(slot) == sendBack.sentAt)
                carriers.setLeft(slot, sendBack.sentTo);
}

void createPairs(CarrierTable& carriers)
{
    // A new pair is drawn on the 9 V valence band for one frame; the next
    // placement lifts its electron onto the conduction band.
    auto onValenceBand = [&](int slot) {
        carriers[slot]->setTop(holeRampTop(carriers.left(slot), AvalancheStep));
        carriers[slot]->setVisible(true);
    };

    for (const LeadElectron& lead : LeadElectrons)
        for (const PairCreation& creation : PairCreations) {
            if (carriers.left(lead.lead) != creation.leadAt)
                continue;
            const Pair& pair = lead.pairs[creation.pair];
            carriers.setLeft(pair.electron, creation.electronAt);
            carriers.setLeft(pair.hole, carriers.left(pair.electron) + HoleBesideElectron);
            onValenceBand(pair.electron);
            onValenceBand(pair.hole);
        }
}

}  // namespace velunor
