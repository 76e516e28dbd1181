// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include <array>

// The four voltage steps of the scroll bar, 0..3: 0, 3, 6 and 9 V reverse bias.
namespace velunor {

inline constexpr int VoltageSteps = 4;
inline constexpr int VoltsPerStep = 3;
inline constexpr int AvalancheStep = 3;

// Where the carriers of each step sit on its band diagram (`Top`s in the
// band-diagram panel): an electron on the flat conduction band of the P and N
// side, a hole under the flat valence band of the P and N side, and the drop k
// from P to N that the ramps across the junction cover.
struct BandLevels {
    int electronP;  // E_P
    int electronN;  // E_N
    int holeP;      // H_P
    int holeN;      // H_N

    // The drop k from P to N, the same for both bands.
    constexpr int drop() const { return electronN - electronP; }
};

// clang-format off
inline constexpr std::array<BandLevels, VoltageSteps> Levels{{
    {154, 182, 208, 236},
    {130, 208, 184, 262},
    {108, 231, 162, 285},
    {84, 255, 138, 309},
}};
// clang-format on
static_assert([] {
    for (const BandLevels& level : Levels)
        if (level.holeN - level.holeP != level.drop())
            return false;
    return true;
}());

// The electrons ramp from `Left` 420 (at E_P) to 460 (at E_N), the holes from
// 404 (at H_P) to 444 (at H_N).
inline constexpr int ElectronRampStart = 420;
inline constexpr int ElectronRampEnd = 460;
inline constexpr int HoleRampStart = 404;
inline constexpr int HoleRampEnd = 444;
inline constexpr int RampWidth = ElectronRampEnd - ElectronRampStart;
static_assert(HoleRampEnd - HoleRampStart == RampWidth);

// Where the carriers' runs begin and end (`Left`s). Electrons run to the
// right: a minority electron from the P side's entry to the junction, an
// N-side electron from the junction to the N side's exit. Holes run to the
// left: a minority hole from the N side's entry to the junction, a P-side
// hole from the junction to the P side's exit. A carrier that lands exactly
// on the end of its run starts it again.
inline constexpr int ElectronEntry = 60;
inline constexpr int ElectronJunction = ElectronRampStart;  // 420
inline constexpr int ElectronExit = 780;
inline constexpr int HoleEntry = 804;
inline constexpr int HoleJunction = HoleRampEnd;  // 444
inline constexpr int HoleExit = 84;

// Carriers are shown only over the band lines.
inline constexpr int BandWindowFirst = 90;
inline constexpr int BandWindowLast = 765;

}  // namespace velunor
