// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
// The drift at 3 and 6 V and the avalanche at 9 V, tick by tick.
#include <gtest/gtest.h>

#include "core/scene/main_window_scene.h"
#include "core/scene/scene.h"

#include <initializer_list>

namespace {

using velunor::MainWindow;
using velunor::Picture;
using velunor::Scene;
namespace dashes = velunor::dashes;
namespace slot = velunor::slot;

// A check of one carrier: Left is always compared, Top and Visible only when they are not -1. For
// shown, 1 means visible and 0 means hidden.
struct Expected {
    velunor::Slot carrier;
    const char* name;
    int left;
    int top = -1;    // -1: not checked
    int shown = -1;  // -1: not checked
};

// Gives both the slot and its spelling, so C(MinorityHole1) becomes slot::MinorityHole1,
// "MinorityHole1", and the trace names the carrier.
#define C(role) slot::role, #role

void expectAll(const Scene& scene, std::initializer_list<Expected> expected)
{
    for (const Expected& e : expected) {
        const Picture& carrier = scene.main.carrier(e.carrier);
        SCOPED_TRACE(e.name);
        EXPECT_EQ(carrier.Left(), e.left);
        if (e.top >= 0) {
            EXPECT_EQ(carrier.Top(), e.top);
        }
        if (e.shown >= 0) {
            EXPECT_EQ(carrier.Visible(), e.shown == 1);
        }
    }
}

// Fires the main timers count times; a count of zero changes nothing.
void ticks(Scene& scene, int count)
{
    for (int i = 0; i < count; ++i)
        scene.fireMainTimers();
}

TEST(Drift, FirstTickAtThreeVolts)
{
    Scene scene;
    scene.setPosition(1);
    ticks(scene, 1);
    // After one tick the minority electrons stand 120 px apart at 128, 248 and 368, and the
    // minority holes are spaced the same way at 524, 644 and 764.
    expectAll(scene, {
                         {C(MinorityElectron1), 128, 130},
                         {C(MinorityElectron2), 248, 130},
                         {C(MinorityElectron3), 368, 130},
                         {C(Lead3Pair3Electron), 437, 163},
                         {C(AvalancheLead3), 467, 208},
                         {C(Lead1Pair2Electron), 767, -1, 0},
                         {C(MinorityHole1), 524, 262},
                         {C(MinorityHole2), 644, 262},
                         {C(MinorityHole3), 764, 262, 1},
                         {C(Lead3Pair3Hole), 434, 242},
                         {C(RelayHole3), 404, 184},
                     });
}

TEST(Drift, FourteenthTickHandsTheElectronOverAtTheJunction)
{
    Scene scene;
    scene.setPosition(1);
    ticks(scene, 13);
    // From 368 after tick 1 to 416 after tick 13, the electron moves 4 px a tick. Meanwhile the
    // hidden Lead1Pair2Electron moves 1 px a tick, from 767 to 779.
    expectAll(scene, {{C(MinorityElectron3), 416, 130, 1}, {C(Lead1Pair2Electron), 779, -1, 0}});
    ticks(scene, 1);
    // On the 14th tick the electron at 416 is hidden back at 60, and Lead1Pair2Electron appears at
    // 420 on the same row, top 130.
    expectAll(scene, {{C(MinorityElectron3), 60, 130, 0}, {C(Lead1Pair2Electron), 420, 130, 1}});
}

// The ends of the drift runs: a carrier landing exactly on the end of its run
// starts again in the same tick.
TEST(Drift, SendsCarriersBackOnlyOnTheExactEnd)
{
    Scene scene;
    scene.setPosition(2);
    velunor::CarrierTable carriers = scene.main.carrierTable();
    carriers.setLeft(slot::MinorityElectron1, 416);
    carriers.setLeft(slot::MinorityHole1, 448);
    carriers.setLeft(slot::Lead2Pair3Electron, 779);  // an N-side electron
    carriers.setLeft(slot::Lead2Pair2Hole, 85);       // a P-side hole
    carriers.setLeft(slot::AvalancheLead2, 781);      // beyond the end: never sent back
    // The electron at 416 and the hole at 448 go back to 60 and 804, hidden. The N-side electron
    // at 779 reappears at 420 and the P-side hole at 85 reappears at 444. The lead at 781 only
    // moves on, to 782.
    ticks(scene, 1);
    expectAll(scene, {{C(MinorityElectron1), 60, 108, 0},
                      {C(MinorityHole1), 804, 285, 0},
                      {C(Lead2Pair3Electron), 420, 108, 1},
                      {C(Lead2Pair2Hole), 444, 285, 1},
                      {C(AvalancheLead2), 782, -1, 0}});
    // 60 + 8 × 4 = 92, and the electron shows again. The hole moves 804 − 32 = 772 but stays
    // hidden until it reaches 764, two ticks later.
    ticks(scene, 8);
    expectAll(scene, {{C(MinorityElectron1), 92, -1, 1}, {C(MinorityHole1), 772, -1, 0}});
    ticks(scene, 2);
    expectAll(scene, {{C(MinorityHole1), 764, -1, 1}});
}

// Straight from creation to 9 V, as the End key takes it there.
Scene atNineVolts()
{
    Scene scene;
    scene.pressKey(velunor::ScrollKey::End);
    return scene;
}

TEST(Avalanche, TicksFromStraightToNineVolts)
{
    Scene scene = atNineVolts();
    ticks(scene, 13);
    expectAll(scene, {{C(AvalancheLead1), 776}, {C(MinorityElectron3), 416}});

    // On the 14th tick the lead wraps to 420 and creates two pairs. The dash phase reads 6 because
    // 14 mod 8 = 6.
    ticks(scene, 1);
    EXPECT_EQ(scene.main.dashPhase, 6);
    expectAll(scene, {
                         {C(MinorityElectron3), 60, -1, 0},
                         {C(AvalancheLead1), 420, 84, 1},
                         {C(Lead1Pair1Electron), 424, 224, 1},
                         {C(Lead1Pair1Hole), 422, 215, 1},
                         {C(Lead1Pair2Electron), 428, 241, 1},
                         {C(Lead1Pair2Hole), 426, 232, 1},
                     });
    EXPECT_EQ(scene.main.currentDashes[dashes::LeftWire].Top(), 41);
    EXPECT_EQ(scene.main.currentDashes[dashes::TopWireLeft].Left(), 15);

    ticks(scene, 1);
    expectAll(scene, {
                         {C(AvalancheLead1), 424, 101},
                         {C(Lead1Pair1Electron), 430, 127},
                         {C(Lead1Pair2Electron), 436, 152},
                         {C(Lead1Pair1Hole), 414, 181},
                         {C(Lead1Pair2Hole), 420, 206},
                     });

    // Three ticks later the lead stands on 436 and the third pair appears.
    ticks(scene, 3);
    expectAll(scene,
              {{C(AvalancheLead1), 436}, {C(Lead1Pair3Electron), 428, 241, 1}, {C(Lead1Pair3Hole), 426, 232, 1}});

    ticks(scene, 3);
    expectAll(scene, {{C(MinorityHole1), 804, -1, 0}, {C(RelayHole1), 444, 309, 1}});
}

TEST(Avalanche, SecondPairElectronsCloseUpOnlyOnce)
{
    // Lined up 30 px ahead of the first-pair electrons, they move 8 px in the
    // first tick and 4 px afterwards.
    Scene scene = atNineVolts();
    const int before = scene.main.carrier(slot::Lead2Pair2Electron).Left();
    ticks(scene, 1);
    // 8 px on the first tick, then 4, so the lead is 12 past the start after two ticks.
    EXPECT_EQ(scene.main.carrier(slot::Lead2Pair2Electron).Left(), before + 8);
    ticks(scene, 1);
    EXPECT_EQ(scene.main.carrier(slot::Lead2Pair2Electron).Left(), before + 12);
}

// The dash strips for every phase (those on the left and right wires by Top;
// the others by Left).
struct DashPhase {
    int phase;
    int leftWireTop, rightWireTop, topWireLeftLeft, topWireRightLeft, bottomWireLeftLeft, bottomWireRightLeft;
};

// clang-format off
constexpr DashPhase DashPhases[] = {
    {1, 31, 42, 25, 118, 18, 105}, {2, 33, 40, 23, 116, 20, 107}, {3, 35, 38, 21, 114, 22, 109},
    {4, 37, 36, 19, 112, 24, 111}, {5, 39, 34, 17, 110, 26, 113}, {6, 41, 32, 15, 108, 28, 115},
    {7, 43, 30, 13, 106, 30, 117}, {0, 29, 44, 27, 120, 16, 103}, {1, 31, 42, 25, 118, 18, 105},
};
// clang-format on

TEST(Avalanche, DashesCirculateThroughEightPhases)
{
    Scene scene = atNineVolts();
    const MainWindow& w = scene.main;
    // Each tick advances the phase by one, modulo 8. The table runs 1 through 7, then 0, then 1
    // again, which checks the wrap. The left wire's top rises 2 a phase from 29 at phase 0, while
    // the wires' other coordinates stay fixed.
    for (const DashPhase& d : DashPhases) {
        ticks(scene, 1);
        SCOPED_TRACE(testing::Message() << "phase " << d.phase);
        EXPECT_EQ(w.dashPhase, d.phase);
        EXPECT_EQ(w.currentDashes[dashes::LeftWire].Top(), d.leftWireTop);
        EXPECT_EQ(w.currentDashes[dashes::RightWire].Top(), d.rightWireTop);
        EXPECT_EQ(w.currentDashes[dashes::TopWireLeft].Left(), d.topWireLeftLeft);
        EXPECT_EQ(w.currentDashes[dashes::TopWireRight].Left(), d.topWireRightLeft);
        EXPECT_EQ(w.currentDashes[dashes::BottomWireLeft].Left(), d.bottomWireLeftLeft);
        EXPECT_EQ(w.currentDashes[dashes::BottomWireRight].Left(), d.bottomWireRightLeft);
        EXPECT_EQ(w.currentDashes[dashes::LeftWire].Left(), 14);
        EXPECT_EQ(w.currentDashes[dashes::TopWireLeft].Top(), 29);
    }
}

TEST(Avalanche, ThePhaseSurvivesLeavingNineVolts)
{
    Scene scene = atNineVolts();
    // Three ticks give phase 3, with the left wire's top at 35 as in the table. Position 0 hides
    // the dashes but leaves them where they were.
    ticks(scene, 3);
    scene.setPosition(0);
    EXPECT_FALSE(scene.main.currentDashes[dashes::LeftWire].Visible());
    EXPECT_EQ(scene.main.currentDashes[dashes::LeftWire].Top(), 35);
    scene.setPosition(3);
    EXPECT_EQ(scene.main.currentDashes[dashes::LeftWire].Top(), 35) << "shown where the last tick left it";
    ticks(scene, 1);
    // The phase resumes at 4, not at the start.
    EXPECT_EQ(scene.main.dashPhase, 4);
}

TEST(Avalanche, LeadElectronsCreatePairsOnlyAtTheJunction)
{
    // Over a whole cycle every pair electron is created exactly when its lead
    // electron stands on 420 (two pairs) or 436 (the third).
    Scene scene = atNineVolts();
    int created = 0;
    for (int tick = 0; tick < 90; ++tick) {
        const int before = scene.main.carrier(slot::Lead1Pair1Electron).Left();
        ticks(scene, 1);
        // A freshly created first-pair electron appears at 424. An electron that was at 420 the
        // tick before would also land on 424 by moving, which is why that case is left out of the
        // count.
        if (scene.main.carrier(slot::Lead1Pair1Electron).Left() == 424 && before != 420) {
            ++created;
            EXPECT_EQ(scene.main.carrier(slot::AvalancheLead1).Left(), 420);
        }
    }
    // One creation in 90 ticks.
    EXPECT_EQ(created, 1);
}

}  // namespace
