// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include <array>

#include "core/scene/controls.h"

// The thirty carrier sprites of the main window by slot, 1..30, in four
// groups. This list is the one source of the slot order: the slot names
// below are made from it, and the window keeps each group as an array in
// this order. The lining-up and the drift work on the groups in this order,
// and the avalanche's rule tables name their carriers by it: it must not
// change. (The window's table draws the carriers in an order of its own.)
//
// Each carrier is named for its part in the avalanche (9 V). Three lead
// electrons run down the conduction band; each, back at the junction, knocks
// out three electron-hole pairs (`Lead1Pair2Electron` and `Lead1Pair2Hole`
// are the second pair of the first lead), and a relay hole carries the
// holes' current on for each lead. In the drift (3 V and 6 V) the N-side
// electrons and the P-side holes are simply the two majority trains.
#define VELUNOR_CARRIER_SLOTS(Carrier)                                                                                 \
    /* N-side electrons, slots 1..12: the majority electrons, a train of twelve */                                     \
    Carrier(Lead3Pair3Electron) Carrier(AvalancheLead3) Carrier(Lead3Pair1Electron) Carrier(Lead3Pair2Electron)        \
        Carrier(Lead2Pair3Electron) Carrier(AvalancheLead2) Carrier(Lead2Pair1Electron) Carrier(Lead2Pair2Electron)    \
            Carrier(Lead1Pair3Electron) Carrier(AvalancheLead1) Carrier(Lead1Pair1Electron)                            \
                Carrier(Lead1Pair2Electron) /* P-side electrons, slots 13..15: the minority electrons */               \
        Carrier(MinorityElectron1) Carrier(MinorityElectron2)                                                          \
            Carrier(MinorityElectron3) /* N-side holes, slots 16..18: the minority holes */                            \
        Carrier(MinorityHole1) Carrier(MinorityHole2)                                                                  \
            Carrier(MinorityHole3) /* P-side holes, slots 19..30: the majority holes, a train of twelve */             \
        Carrier(Lead3Pair3Hole) Carrier(RelayHole3) Carrier(Lead3Pair2Hole) Carrier(Lead3Pair1Hole)                    \
            Carrier(Lead2Pair3Hole) Carrier(RelayHole2) Carrier(Lead2Pair2Hole) Carrier(Lead2Pair1Hole)                \
                Carrier(Lead1Pair3Hole) Carrier(RelayHole1) Carrier(Lead1Pair2Hole) Carrier(Lead1Pair1Hole)

namespace velunor {

// Each carrier's slot, named for its role: slot::AvalancheLead1 is 10.
namespace slot {
#define VELUNOR_SLOT_NAME(role) role,
enum Slot : int { None, VELUNOR_CARRIER_SLOTS(VELUNOR_SLOT_NAME) End };
#undef VELUNOR_SLOT_NAME
}  // namespace slot
using slot::Slot;

inline constexpr int CarrierCount = slot::End - 1;

struct SlotRange {
    int first;
    int last;

    constexpr int size() const { return last - first + 1; }
    constexpr bool contains(int slot) const { return slot >= first && slot <= last; }
};

inline constexpr SlotRange NSideElectrons{slot::Lead3Pair3Electron, slot::Lead1Pair2Electron};
inline constexpr SlotRange PSideElectrons{slot::MinorityElectron1, slot::MinorityElectron3};
inline constexpr SlotRange NSideHoles{slot::MinorityHole1, slot::MinorityHole3};
inline constexpr SlotRange PSideHoles{slot::Lead3Pair3Hole, slot::Lead1Pair1Hole};
inline constexpr SlotRange AllElectrons{NSideElectrons.first, PSideElectrons.last};
inline constexpr SlotRange AllHoles{NSideHoles.first, PSideHoles.last};
static_assert(PSideElectrons.first == NSideElectrons.last + 1 && NSideHoles.first == PSideElectrons.last + 1 &&
              PSideHoles.first == NSideHoles.last + 1 && PSideHoles.last == CarrierCount);

// Refers to the carrier controls of one window by slot; it owns none of them.
class CarrierTable {
public:
    Picture*& operator[](int slot) { return slots_.at(slot - 1); }
    Picture* operator[](int slot) const { return slots_.at(slot - 1); }

    int left(int slot) const { return (*this)[slot]->Left(); }
    void setLeft(int slot, int left) { (*this)[slot]->setLeft(left); }

private:
    std::array<Picture*, CarrierCount> slots_{};
};

// Lines the two trains up on the minority carriers so that, drifting 1 px a
// tick against their 4, each train carrier reaches the end of its run in the
// tick in which a minority carrier reaches the junction.
void driftLiningUp(CarrierTable& carriers);
// The same for the avalanche, where everything moves 4 px a tick.
void avalancheLiningUp(CarrierTable& carriers);
// True when a train carrier stands outside the range that the drift keeps it
// in (N-side electrons from the junction to just before their exit,
// P-side holes from just after their exit to the junction).
bool trainsOutOfDriftRange(const CarrierTable& carriers);

// The `Top` of an electron or hole at `left` on the straight ramp across the
// junction of the step's band diagram: (Left - origin) x k / 40 + level, the
// whole sum rounded.
int electronRampTop(int left, int step);
int holeRampTop(int left, int step);

// Puts every carrier on the band edges of the step's band diagram: sets its
// `Top` from its `Left`, and hides those outside the band window.
void placeOnBandEdges(CarrierTable& carriers, int step);

}  // namespace velunor
