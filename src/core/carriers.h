// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include <array>

#include "core/controls.h"

// The thirty carrier sprites of the main window by slot, 1..30, in four
// groups. This list is the one source of the slot order: the slot names below
// and the window's table of its carrier controls are both made from it.
#define VELUNOR_CARRIER_SLOTS(Carrier)                                                                      \
    /* N-side electrons, slots 1..12: the majority electrons, a train of twelve */                         \
    Carrier(Image16) Carrier(Image14) Carrier(Image15) Carrier(Image13) Carrier(Image12) Carrier(Image23)   \
    Carrier(Image24) Carrier(Image25) Carrier(Image26) Carrier(Image27) Carrier(Image28) Carrier(Image40)   \
    /* P-side electrons, slots 13..15: the minority electrons */                                            \
    Carrier(Image31) Carrier(Image33) Carrier(Image34)                                                      \
    /* N-side holes, slots 16..18: the minority holes */                                                    \
    Carrier(Image35) Carrier(Image36) Carrier(Image37)                                                      \
    /* P-side holes, slots 19..30: the majority holes, a train of twelve */                                 \
    Carrier(Image11) Carrier(Image10) Carrier(Image9) Carrier(Image8) Carrier(Image7) Carrier(Image22)      \
    Carrier(Image21) Carrier(Image20) Carrier(Image19) Carrier(Image18) Carrier(Image17) Carrier(Image41)

namespace velunor {

// Each carrier's slot, named after its control: slot::Image27 is 10.
namespace slot {
#define VELUNOR_SLOT_NAME(control) control,
enum Slot : int { None, VELUNOR_CARRIER_SLOTS(VELUNOR_SLOT_NAME) End };
#undef VELUNOR_SLOT_NAME
}  // namespace slot
using slot::Slot;

inline constexpr int CarrierCount = slot::End - 1;

struct SlotRange {
    int first;
    int last;
};

inline constexpr SlotRange NSideElectrons{slot::Image16, slot::Image40};
inline constexpr SlotRange PSideElectrons{slot::Image31, slot::Image34};
inline constexpr SlotRange NSideHoles{slot::Image35, slot::Image37};
inline constexpr SlotRange PSideHoles{slot::Image11, slot::Image41};
inline constexpr SlotRange AllElectrons{NSideElectrons.first, PSideElectrons.last};
inline constexpr SlotRange AllHoles{NSideHoles.first, PSideHoles.last};
static_assert(PSideElectrons.first == NSideElectrons.last + 1 && NSideHoles.first == PSideElectrons.last + 1
              && PSideHoles.first == NSideHoles.last + 1 && PSideHoles.last == CarrierCount);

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

// Sets every carrier's `Top` and `Visible` from its `Left` and the voltage step.
void placeCarriers(CarrierTable& carriers, int step);

}  // namespace velunor
