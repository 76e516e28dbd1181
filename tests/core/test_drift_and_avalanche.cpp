// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
// The drift at 3 and 6 V and the avalanche at 9 V, tick by tick.
#include <gtest/gtest.h>

#include "core/main_window.h"
#include "core/scene.h"

#include <initializer_list>

namespace {

using velunor::MainWindow;
using velunor::Picture;
using velunor::Scene;
using W = MainWindow;

struct Expected {
    Picture W::* carrier;
    const char* name;
    int left;
    int top = -1;    // -1: not checked
    int shown = -1;  // -1: not checked
};

#define C(control) &W::control, #control

void expectAll(const Scene& scene, std::initializer_list<Expected> expected)
{
    for (const Expected& e : expected) {
        const Picture& carrier = scene.main.*e.carrier;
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
    expectAll(scene, {
        {C(Image31), 128, 130}, {C(Image33), 248, 130}, {C(Image34), 368, 130},
        {C(Image16), 437, 163}, {C(Image14), 467, 208}, {C(Image40), 767, -1, 0},
        {C(Image35), 524, 262}, {C(Image36), 644, 262}, {C(Image37), 764, 262, 1},
        {C(Image11), 434, 242}, {C(Image10), 404, 184},
    });
}

TEST(Drift, FourteenthTickHandsTheElectronOverAtTheJunction)
{
    Scene scene;
    scene.setPosition(1);
    ticks(scene, 13);
    expectAll(scene, {{C(Image34), 416, 130, 1}, {C(Image40), 779, -1, 0}});
    ticks(scene, 1);
    expectAll(scene, {{C(Image34), 60, 130, 0}, {C(Image40), 420, 130, 1}});
}

// The ends of the drift runs: a carrier landing exactly on the end of its run
// starts again in the same tick.
TEST(Drift, SendsCarriersBackOnlyOnTheExactEnd)
{
    Scene scene;
    scene.setPosition(2);
    velunor::CarrierTable carriers = scene.main.Carriers();
    carriers.setLeft(13, 416);  // P-side electron
    carriers.setLeft(16, 448);  // N-side hole
    carriers.setLeft(5, 779);   // N-side electron
    carriers.setLeft(25, 85);   // P-side hole
    carriers.setLeft(6, 781);   // beyond the end: never sent back
    ticks(scene, 1);
    expectAll(scene, {{C(Image31), 60, 108, 0}, {C(Image35), 804, 285, 0}, {C(Image12), 420, 108, 1},
                      {C(Image21), 444, 285, 1}, {C(Image23), 782, -1, 0}});
    ticks(scene, 8);
    expectAll(scene, {{C(Image31), 92, -1, 1}, {C(Image35), 772, -1, 0}});
    ticks(scene, 2);
    expectAll(scene, {{C(Image35), 764, -1, 1}});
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
    expectAll(scene, {{C(Image27), 776}, {C(Image34), 416}});

    ticks(scene, 1);
    EXPECT_EQ(scene.main.FlowPhase, 6);
    expectAll(scene, {
        {C(Image34), 60, -1, 0}, {C(Image27), 420, 84, 1},
        {C(Image28), 424, 224, 1}, {C(Image41), 422, 215, 1},
        {C(Image40), 428, 241, 1}, {C(Image17), 426, 232, 1},
    });
    EXPECT_EQ(scene.main.Image42.Top(), 41);
    EXPECT_EQ(scene.main.Image44.Left(), 15);

    ticks(scene, 1);
    expectAll(scene, {
        {C(Image27), 424, 101}, {C(Image28), 430, 127}, {C(Image40), 436, 152},
        {C(Image41), 414, 181}, {C(Image17), 420, 206},
    });

    ticks(scene, 3);
    expectAll(scene, {{C(Image27), 436}, {C(Image26), 428, 241, 1}, {C(Image19), 426, 232, 1}});

    ticks(scene, 3);
    expectAll(scene, {{C(Image35), 804, -1, 0}, {C(Image18), 444, 309, 1}});
}

TEST(Avalanche, SecondPairElectronsCloseUpOnlyOnce)
{
    // Lined up 30 px ahead of the first-pair electrons, they move 8 px in the
    // first tick and 4 px afterwards.
    Scene scene = atNineVolts();
    const int before = scene.main.Image25.Left();
    ticks(scene, 1);
    EXPECT_EQ(scene.main.Image25.Left(), before + 8);
    ticks(scene, 1);
    EXPECT_EQ(scene.main.Image25.Left(), before + 12);
}

// The dash strips for every phase (Image42, Image43 by Top; the others by Left).
struct DashPhase {
    int phase;
    int top42, top43, left44, left45, left46, left47;
};

constexpr DashPhase DashPhases[] = {
    {1, 31, 42, 25, 118, 18, 105}, {2, 33, 40, 23, 116, 20, 107}, {3, 35, 38, 21, 114, 22, 109},
    {4, 37, 36, 19, 112, 24, 111}, {5, 39, 34, 17, 110, 26, 113}, {6, 41, 32, 15, 108, 28, 115},
    {7, 43, 30, 13, 106, 30, 117}, {0, 29, 44, 27, 120, 16, 103}, {1, 31, 42, 25, 118, 18, 105},
};

TEST(Avalanche, DashesCirculateThroughEightPhases)
{
    Scene scene = atNineVolts();
    const MainWindow& w = scene.main;
    for (const DashPhase& d : DashPhases) {
        ticks(scene, 1);
        SCOPED_TRACE(testing::Message() << "phase " << d.phase);
        EXPECT_EQ(w.FlowPhase, d.phase);
        EXPECT_EQ(w.Image42.Top(), d.top42);
        EXPECT_EQ(w.Image43.Top(), d.top43);
        EXPECT_EQ(w.Image44.Left(), d.left44);
        EXPECT_EQ(w.Image45.Left(), d.left45);
        EXPECT_EQ(w.Image46.Left(), d.left46);
        EXPECT_EQ(w.Image47.Left(), d.left47);
        EXPECT_EQ(w.Image42.Left(), 14);
        EXPECT_EQ(w.Image44.Top(), 29);
    }
}

TEST(Avalanche, ThePhaseSurvivesLeavingNineVolts)
{
    Scene scene = atNineVolts();
    ticks(scene, 3);
    scene.setPosition(0);
    EXPECT_FALSE(scene.main.Image42.Visible());
    EXPECT_EQ(scene.main.Image42.Top(), 35);
    scene.setPosition(3);
    EXPECT_EQ(scene.main.Image42.Top(), 35) << "shown where the last tick left it";
    ticks(scene, 1);
    EXPECT_EQ(scene.main.FlowPhase, 4);
}

TEST(Avalanche, LeadElectronsCreatePairsOnlyAtTheJunction)
{
    // Over a whole cycle every pair electron is created exactly when its lead
    // electron stands on 420 (two pairs) or 436 (the third).
    Scene scene = atNineVolts();
    int created = 0;
    for (int tick = 0; tick < 90; ++tick) {
        const int before = scene.main.Image28.Left();
        ticks(scene, 1);
        if (scene.main.Image28.Left() == 424 && before != 420) {
            ++created;
            EXPECT_EQ(scene.main.Image27.Left(), 420);
        }
    }
    EXPECT_EQ(created, 1);
}

}  // namespace
