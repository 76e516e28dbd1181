// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include <array>

namespace controls {
class Picture;
}

// The thirty carrier sprites of the main window, by slot 1..30:
//   1..12  N-side electrons (the majority electrons, a train of twelve)
//  13..15  P-side electrons (minority electrons)
//  16..18  N-side holes (minority holes)
//  19..30  P-side holes (the majority holes, a train of twelve)
namespace velunor {

inline constexpr int CarrierCount = 30;

struct SlotRange {
    int first;
    int last;
};

inline constexpr SlotRange NSideElectrons{1, 12};
inline constexpr SlotRange PSideElectrons{13, 15};
inline constexpr SlotRange NSideHoles{16, 18};
inline constexpr SlotRange PSideHoles{19, 30};
inline constexpr SlotRange AllElectrons{1, 15};
inline constexpr SlotRange AllHoles{16, 30};

// Refers to the carrier controls by slot; it owns none of them.
class CarrierTable {
public:
    controls::Picture*& operator[](int slot) { return slots_.at(slot - 1); }
    controls::Picture* operator[](int slot) const { return slots_.at(slot - 1); }

    int left(int slot) const;
    void setLeft(int slot, int left);

private:
    std::array<controls::Picture*, CarrierCount> slots_{};
};

// Rounds to the nearest whole number, an exact half to the even one.
int roundHalfEven(double value);

// Lines the two trains up on the minority carriers so that, drifting 1 px a
// tick against their 4, each train carrier reaches the end of its run in the
// tick in which a minority carrier reaches the junction.
void driftLiningUp(CarrierTable& carriers);
// The same for the avalanche, where everything moves 4 px a tick.
void avalancheLiningUp(CarrierTable& carriers);
// True when a train carrier stands outside the range that the drift keeps it
// in (N-side electrons 420..779, P-side holes 85..444).
bool trainsOutOfDriftRange(const CarrierTable& carriers);

// The `Top` of an electron or hole at `left` on the straight ramp across the
// junction of the step's band diagram: (Left - origin) x k / 40 + level, the
// whole sum rounded.
int electronRampTop(int left, int step);
int holeRampTop(int left, int step);

// Sets every carrier's `Top` and `Visible` from its `Left` and the voltage step.
void placeCarriers(CarrierTable& carriers, int step);

}  // namespace velunor
