// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
// The voltage scroll bar: what each step shows and runs, the lining-up on the
// way between steps, and the keys.
#include <gtest/gtest.h>

#include "core/scene/main_window_scene.h"
#include "core/scene/scene.h"

#include <vector>

namespace {

using velunor::Bitmap;
using velunor::MainWindow;
using velunor::Picture;
using velunor::Scene;
using velunor::ScrollKey;
namespace slot = velunor::slot;

// What each step must show and run.
struct SceneOfStep {
    const char* caption;
    Bitmap band;
    Bitmap graph;
    bool signs;
    bool drift;
    bool avalanche;  // the avalanche timer, "Detail" and the six dash strips
};

// clang-format off
const SceneOfStep Scenes[] = {
    {"Napětí: 0V", Bitmap::BandDiagram0V, Bitmap::Graph0V, false, false, false},
    {"Napětí: 3V", Bitmap::BandDiagram3V, Bitmap::Graph3V, true, true, false},
    {"Napětí: 6V", Bitmap::BandDiagram6V, Bitmap::Graph6V, true, true, false},
    {"Napětí: 9V", Bitmap::BandDiagram9V, Bitmap::Graph9V, true, false, true},
};
// clang-format on

// The one picture of `pictures` that is shown, if exactly one is.
const Picture* theOneShown(const auto& pictures)
{
    const Picture* shown = nullptr;
    for (const Picture& picture : pictures)
        if (picture.Visible()) {
            if (shown)
                return nullptr;
            shown = &picture;
        }
    return shown;
}

void expectScene(const MainWindow& w, int step)
{
    const SceneOfStep& scene = Scenes[step];
    EXPECT_EQ(w.voltageSelector.Position(), step);
    EXPECT_EQ(w.voltageReadout.Caption(), scene.caption);
    const Picture* band = theOneShown(w.bandDiagrams);
    ASSERT_NE(band, nullptr) << "not exactly one band diagram shown";
    EXPECT_EQ(band->bitmap, scene.band);
    const Picture* graph = theOneShown(w.characteristicGraphs);
    ASSERT_NE(graph, nullptr) << "not exactly one characteristic graph shown";
    EXPECT_EQ(graph->bitmap, scene.graph);
    EXPECT_EQ(w.plusSign.Visible(), scene.signs);
    EXPECT_EQ(w.minusSign.Visible(), scene.signs);
    EXPECT_EQ(w.driftTimer.Enabled(), scene.drift);
    EXPECT_EQ(w.avalancheTimer.Enabled(), scene.avalanche);
    EXPECT_EQ(w.detailButton.Enabled(), scene.avalanche);
    for (const Picture& strip : w.currentDashes)
        EXPECT_EQ(strip.Visible(), scene.avalanche);
}

void ticks(Scene& scene, int count)
{
    for (int i = 0; i < count; ++i)
        scene.fireMainTimers();
}

TEST(VoltageSelector, StartsInTheZeroVoltScene)
{
    const Scene scene;
    expectScene(scene.main, 0);
    EXPECT_EQ(scene.main.driftTimer.Interval(), 150);
    EXPECT_EQ(scene.main.avalancheTimer.Interval(), 150);
}

// All sixteen transitions, each after the animation of the first step ran a while.
TEST(VoltageSelector, EveryTransitionShowsAndRunsWhatItsStepSays)
{
    for (int from = 0; from < 4; ++from)
        for (int to = 0; to < 4; ++to) {
            SCOPED_TRACE(testing::Message() << from << " -> " << to);
            Scene scene;
            scene.setPosition(from);
            ticks(scene, 40);
            scene.setPosition(to);
            expectScene(scene.main, to);
        }
}

TEST(VoltageSelector, StraightToNineVoltsLinesTheTrainsUpOnTheLeaders)
{
    Scene scene;
    scene.pressKey(ScrollKey::End);
    expectScene(scene.main, 3);
    velunor::CarrierTable carriers = scene.main.carrierTable();
    for (int n = 1; n <= 12; ++n)
        EXPECT_EQ(carriers.left(n), 454 + 30 * (n - 1)) << "slot " << n;
    for (int n = 19; n <= 30; ++n)
        EXPECT_EQ(carriers.left(n), 438 - 30 * (n - 19)) << "slot " << n;
    EXPECT_EQ(scene.main.carrier(slot::AvalancheLead1).Left(), 724);
    EXPECT_EQ(scene.main.carrier(slot::RelayHole1).Left(), 168);
    EXPECT_EQ(carriers[1]->Top(), 229);
    EXPECT_EQ(carriers[19]->Top(), 283);
    EXPECT_FALSE(carriers[12]->Visible());
    EXPECT_FALSE(carriers[18]->Visible());
}

TEST(VoltageSelector, ZeroToThreeVoltsMovesNothingSideways)
{
    Scene scene;
    std::vector<int> lefts;
    velunor::CarrierTable carriers = scene.main.carrierTable();
    for (int n = 1; n <= 30; ++n)
        lefts.push_back(carriers.left(n));
    scene.setPosition(1);
    for (int n = 1; n <= 30; ++n)
        EXPECT_EQ(carriers.left(n), lefts[n - 1]) << "slot " << n;
    EXPECT_EQ(carriers[1]->Top(), 161);
    EXPECT_EQ(carriers[19]->Top(), 244);
}

TEST(VoltageSelector, SixVoltsStraightAfterCreationKeepsTheCreationLineUp)
{
    Scene scene;
    scene.setPosition(1);
    scene.setPosition(2);
    EXPECT_EQ(scene.main.carrier(slot::Lead3Pair3Electron).Left(), 436);
    EXPECT_EQ(scene.main.carrier(slot::Lead3Pair3Hole).Left(), 435);
}

// Trains the avalanche left beyond the end of their drift run would never be
// sent back: reaching 3 V from 9 V rebuilds them, directly or by way of 0 V.
TEST(VoltageSelector, ThreeVoltsAfterTheAvalancheRebuildsStrandedTrains)
{
    for (bool viaZero : {false, true}) {
        SCOPED_TRACE(viaZero ? "3 -> 0 -> 1" : "3 -> 1");
        Scene scene;
        velunor::CarrierTable carriers = scene.main.carrierTable();
        scene.setPosition(3);
        // Run until a pair electron has run past the end of the drift run.
        for (int tick = 0; tick < 200 && carriers.left(12) <= 779; ++tick)
            ticks(scene, 1);
        ASSERT_GT(carriers.left(12), 779);
        if (viaZero) {
            scene.setPosition(0);
            EXPECT_GT(carriers.left(12), 779) << "the 0 V step keeps every Left";
        }
        scene.setPosition(1);
        const int head = carriers.left(1);
        EXPECT_GE(head, 420);
        EXPECT_LE(head, 449);
        for (int n = 2; n <= 12; ++n)
            EXPECT_EQ(carriers.left(n), head + 30 * (n - 1));
        ticks(scene, 400);
        for (int n = 1; n <= 12; ++n) {
            EXPECT_GE(carriers.left(n), 420);
            EXPECT_LE(carriers.left(n), 779);
        }
        for (int n = 19; n <= 30; ++n) {
            EXPECT_GE(carriers.left(n), 85);
            EXPECT_LE(carriers.left(n), 444);
        }
    }
}

// Keys: the step after each key, and whether the change handler ran. A step
// that runs a lining-up shows a handler run that should not have happened:
// after some ticks, the carriers jump back to their lined-up places.
struct KeyCase {
    int from;
    ScrollKey key;
    int to;
    bool changes;
};

// clang-format off
const KeyCase KeyCases[] = {
    {0, ScrollKey::Left, 0, false},    {3, ScrollKey::Right, 3, false},   {0, ScrollKey::Home, 0, false},
    {3, ScrollKey::End, 3, false},     {0, ScrollKey::End, 3, true},      {3, ScrollKey::Home, 0, true},
    {1, ScrollKey::Left, 0, true},     {1, ScrollKey::Right, 2, true},    {1, ScrollKey::Up, 0, true},
    {1, ScrollKey::Down, 2, true},     {2, ScrollKey::PageUp, 1, true},   {2, ScrollKey::PageDown, 3, true},
    {0, ScrollKey::Up, 0, false},      {3, ScrollKey::Down, 3, false},    {0, ScrollKey::PageUp, 0, false},
    {3, ScrollKey::PageDown, 3, false}, {2, ScrollKey::Right, 3, true},   {2, ScrollKey::End, 3, true},
};
// clang-format on

TEST(VoltageSelector, KeysMoveTheScrollBarOnceAndOnlyWhenItChanges)
{
    for (const KeyCase& c : KeyCases) {
        SCOPED_TRACE(testing::Message() << c.from << " key " << static_cast<int>(c.key));
        Scene scene;
        scene.setPosition(c.from);
        ticks(scene, 7);
        Scene expected = scene;
        if (c.changes) {
            expected.main.voltageSelector.position = c.to;
            expected.main.applyVoltageStep();
        }
        scene.pressKey(c.key);
        EXPECT_EQ(scene.main.voltageSelector.Position(), c.to);
        EXPECT_EQ(scene.main.voltageReadout.Caption(), Scenes[c.to].caption);
        EXPECT_TRUE(scene == expected) << (c.changes ? "the handler should have run once"
                                                     : "the handler ran without a change");
    }
}

TEST(VoltageSelector, PositionsOutsideTheRangeAreClamped)
{
    Scene scene;
    scene.setPosition(7);
    expectScene(scene.main, 3);
    scene.setPosition(-2);
    expectScene(scene.main, 0);
}

}  // namespace
