// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "core/avalanche.h"

#include "core/controls.h"
#include "core/voltage_steps.h"

#include <array>

namespace velunor {
namespace {

constexpr int AvalancheSpeed = 4;

// The carriers that the avalanche gives a role, by the slots of their
// controls (see carriers.h).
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

constexpr std::array<SpacingRule, 15> SpacingRules{{
    {Image26, Compare::Greater, Image27, -30, -2},
    {Image28, Compare::Less, Image27, +30, +2},
    {Image40, Compare::Less, Image28, +32, +4},
    {Image12, Compare::Greater, Image23, -30, -2},
    {Image24, Compare::Less, Image23, +30, +2},
    {Image25, Compare::Less, Image24, +32, +4},
    {Image16, Compare::Greater, Image14, -30, -2},
    {Image15, Compare::Less, Image14, +30, +2},
    {Image13, Compare::Less, Image15, +32, +4},
    {Image41, Compare::Greater, Image17, -28, -4},
    {Image17, Compare::Greater, Image19, -30, -2},
    {Image20, Compare::Greater, Image21, -28, -4},
    {Image21, Compare::Greater, Image7, -30, -2},
    {Image8, Compare::Greater, Image9, -28, -4},
    {Image9, Compare::Greater, Image11, -30, -2},
}};

struct SendBack {
    std::array<Slot, 3> carriers;
    int sentAt;
    int sentTo;
};

// Only the minority carriers, the relay holes and the lead electrons return.
constexpr std::array<SendBack, 4> SendBacks{{
    {{Image31, Image33, Image34}, ElectronJunction, ElectronEntry},
    {{Image35, Image36, Image37}, HoleJunction, HoleEntry},
    {{Image18, Image22, Image10}, HoleExit, HoleJunction},
    {{Image27, Image23, Image14}, ElectronExit, ElectronJunction},
}};

struct Pair {
    Slot electron;
    Slot hole;
};

// Each lead electron, back at the junction, knocks out three pairs.
struct LeadElectron {
    Slot lead;
    std::array<Pair, 3> pairs;
};

constexpr std::array<LeadElectron, 3> LeadElectrons{{
    {Image27, {{{Image28, Image41}, {Image40, Image17}, {Image26, Image19}}}},
    {Image23, {{{Image24, Image20}, {Image25, Image21}, {Image12, Image7}}}},
    {Image14, {{{Image15, Image8}, {Image13, Image9}, {Image16, Image11}}}},
}};

// When the lead electron stands on `leadAt`, pair `pair` is created with its
// electron on `electronAt` and its hole two pixels left of it.
struct PairCreation {
    int leadAt;
    int pair;
    int electronAt;
};

constexpr std::array<PairCreation, 3> PairCreations{{
    {ElectronJunction, 0, 424},
    {ElectronJunction, 1, 428},
    {436, 2, 428},
}};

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
