// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
// The timer clock: how time turns into the ticks of the scene's timers. Each
// check compares the scene after the clock ran with a copy on which the
// expected handlers were called by hand.
#include <gtest/gtest.h>

#include "core/time/timer_clock.h"

namespace {

using velunor::Scene;
using velunor::TimerClock;

// The drift runs (its timer at 150 ms).
Scene atThreeVolts()
{
    Scene scene;
    scene.setPosition(1);
    return scene;
}

TEST(TimerClock, ATimerFiresOneIntervalAfterItStartsThenEveryInterval)
{
    Scene scene = atThreeVolts();
    TimerClock clock(scene);
    Scene expected = scene;
    EXPECT_EQ(clock.untilNextTick(), 150);

    clock.advance(scene, 149);
    EXPECT_TRUE(scene == expected) << "nothing before the first interval is over";
    clock.advance(scene, 1);
    expected.main.advanceDrift();
    EXPECT_TRUE(scene == expected) << "the first tick at 150 ms";
    EXPECT_EQ(clock.untilNextTick(), 150);

    clock.advance(scene, 1000);  // ticks at 300, 450, ... 1050
    for (int i = 0; i < 6; ++i)
        expected.main.advanceDrift();
    EXPECT_TRUE(scene == expected);
    EXPECT_EQ(clock.now(), 1150);
    EXPECT_EQ(clock.untilNextTick(), 50);
}

TEST(TimerClock, InputStartsARhythmFromTheMomentOfTheInput)
{
    Scene scene;
    TimerClock clock(scene);
    EXPECT_EQ(clock.untilNextTick(), std::nullopt) << "nothing runs at 0 V";
    clock.advance(scene, 70);
    scene.setPosition(1);
    clock.follow(scene);
    EXPECT_EQ(clock.untilNextTick(), 150);
    Scene expected = scene;
    clock.advance(scene, 149);
    EXPECT_TRUE(scene == expected);
    clock.advance(scene, 1);
    expected.main.advanceDrift();
    EXPECT_TRUE(scene == expected) << "first tick at 70 + 150 ms";
}

// Timers of the same window interact through the carriers they both move,
// so the order in which their ticks run shows in the scene. Both drift and
// avalanche are made to run here.
TEST(TimerClock, TicksRunInTheOrderTheyFallDue)
{
    Scene scene = atThreeVolts();
    scene.main.driftTimer.interval = 100;
    scene.main.avalancheTimer.setEnabled(true);  // 150 ms
    TimerClock clock(scene);
    const Scene start = scene;

    clock.advance(scene, 300);
    // 100: drift; 150: avalanche; 200: drift; 300: drift, then avalanche.
    Scene expected = start;
    expected.main.advanceDrift();
    expected.main.advanceAvalanche();
    expected.main.advanceDrift();
    expected.main.advanceDrift();
    expected.main.advanceAvalanche();
    EXPECT_TRUE(scene == expected);
}

TEST(TimerClock, TicksDueTogetherRunInCreationOrder)
{
    Scene scene = atThreeVolts();
    scene.main.avalancheTimer.setEnabled(true);  // both at 150 ms
    TimerClock clock(scene);
    const Scene start = scene;
    clock.advance(scene, 300);
    Scene expected = start;
    Scene otherOrder = start;
    for (int i = 0; i < 2; ++i) {
        expected.main.advanceDrift();
        expected.main.advanceAvalanche();
        otherOrder.main.advanceAvalanche();
        otherOrder.main.advanceDrift();
    }
    EXPECT_TRUE(scene == expected);
    EXPECT_FALSE(otherOrder == expected) << "the check cannot tell the orders apart";
}

TEST(TimerClock, TheDetailWindowsTimerFallsInBetweenTheMainWindows)
{
    Scene scene;
    scene.setPosition(3);
    TimerClock clock(scene);
    clock.advance(scene, 100);
    scene.openDetail();
    clock.follow(scene);
    Scene expected = scene;
    // 150: detail (due at 150) and avalanche (due at 150): the main window's first.
    clock.advance(scene, 50);
    expected.main.advanceAvalanche();
    expected.detail.advanceCloseUp();
    EXPECT_TRUE(scene == expected);
    clock.advance(scene, 150);  // detail at 200, 250, 300; avalanche at 300
    for (int i = 0; i < 3; ++i)
        expected.detail.advanceCloseUp();
    expected.main.advanceAvalanche();
    EXPECT_TRUE(scene == expected);
    EXPECT_EQ(scene.detail.primaryElectron.Left(), 64);
    EXPECT_EQ(scene.main.dashPhase, 2);
}

TEST(TimerClock, ANewIntervalRestartsTheRhythm)
{
    Scene scene = atThreeVolts();
    TimerClock clock(scene);
    clock.advance(scene, 100);
    scene.main.driftTimer.interval = 80;
    clock.follow(scene);
    EXPECT_EQ(clock.untilNextTick(), 80) << "from the change, not from the start";
    Scene expected = scene;
    clock.advance(scene, 79);
    EXPECT_TRUE(scene == expected) << "nothing at 150 ms, where the old rhythm had its tick";
    clock.advance(scene, 1);
    expected.main.advanceDrift();
    EXPECT_TRUE(scene == expected);
    clock.advance(scene, 160);
    expected.main.advanceDrift();
    expected.main.advanceDrift();
    EXPECT_TRUE(scene == expected);

    // Following again with the same interval changes nothing.
    clock.advance(scene, 30);
    clock.follow(scene);
    EXPECT_EQ(clock.untilNextTick(), 50);
}

TEST(TimerClock, SkippingFiresNothingAndKeepsThePhase)
{
    Scene scene = atThreeVolts();
    TimerClock clock(scene);
    clock.advance(scene, 100);
    const Scene before = scene;
    clock.skip(1000);  // ticks were due at 150, 300, ... 1050
    EXPECT_TRUE(scene == before);
    EXPECT_EQ(clock.now(), 1100);
    EXPECT_EQ(clock.untilNextTick(), 100) << "the rhythm keeps its phase: next at 1200";
    Scene expected = scene;
    clock.advance(scene, 99);
    EXPECT_TRUE(scene == expected);
    clock.advance(scene, 1);
    expected.main.advanceDrift();
    EXPECT_TRUE(scene == expected) << "one tick, no burst";

    clock.skip(150);  // exactly onto the next tick, at 1350
    EXPECT_EQ(clock.untilNextTick(), 150);
}

TEST(TimerClock, AStoppedTimerFiresNoMoreAndStartsAfreshWhenItRunsAgain)
{
    Scene scene = atThreeVolts();
    TimerClock clock(scene);
    clock.advance(scene, 100);
    scene.setPosition(0);
    clock.follow(scene);
    EXPECT_EQ(clock.untilNextTick(), std::nullopt);
    EXPECT_EQ(clock.shortestInterval(), std::nullopt);
    const Scene stopped = scene;
    clock.advance(scene, 10'000);
    EXPECT_TRUE(scene == stopped);

    scene.setPosition(1);
    clock.follow(scene);
    EXPECT_EQ(clock.untilNextTick(), 150);
    EXPECT_EQ(clock.shortestInterval(), 150);

    // Closing the detail window stops its timer.
    scene.setPosition(3);
    scene.openDetail();
    clock.follow(scene);
    EXPECT_EQ(clock.shortestInterval(), 50);
    scene.closeDetail();
    clock.follow(scene);
    EXPECT_EQ(clock.shortestInterval(), 150);
}

TEST(TimerClock, ATimerWithoutAnIntervalStandsStill)
{
    Scene scene = atThreeVolts();
    scene.main.driftTimer.interval = 0;
    TimerClock clock(scene);
    const Scene before = scene;
    clock.advance(scene, 1000);
    EXPECT_TRUE(scene == before);
    EXPECT_EQ(clock.untilNextTick(), std::nullopt);
}

}  // namespace
