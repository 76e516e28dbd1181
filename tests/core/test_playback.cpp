// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
// The teacher's hold on time: pause, single steps and slow motion. Each
// check compares the scene with a copy on which the expected handlers were
// called by hand.
#include <gtest/gtest.h>

#include "core/time/playback.h"

namespace {

using velunor::Playback;
using velunor::Scene;
using velunor::Speed;

// 9 V with the close-up open: the avalanche (150 ms) and the close-up (50 ms) run.
Scene avalancheWithDetail()
{
    Scene scene;
    scene.setPosition(3);
    scene.openDetail();
    return scene;
}

TEST(Playback, PauseHoldsEveryControlOfBothWindowsForAnyTime)
{
    Scene scene = avalancheWithDetail();
    Playback playback(scene);
    playback.pass(scene, 230);
    const Scene held = scene;
    playback.setPaused(true);
    EXPECT_EQ(playback.untilNextTick(), std::nullopt) << "nothing to wake for";
    for (int i = 0; i < 100; ++i)
        playback.pass(scene, 10'000);
    EXPECT_TRUE(scene == held);
}

// The pause is no whole multiple of either interval: a clock that ran on
// through it, firing nothing, would resume at another phase.
TEST(Playback, ResumeGoesOnWithTheTickThatWasDue)
{
    Scene scene = avalancheWithDetail();
    Playback playback(scene);
    playback.pass(scene, 130);  // the close-up ticked at 50 and 100; 150 is due
    playback.setPaused(true);
    playback.pass(scene, 60'007);
    playback.pass(scene, 13);
    playback.setPaused(false);
    EXPECT_EQ(playback.untilNextTick(), 20);

    Scene expected = scene;
    playback.pass(scene, 19);
    EXPECT_TRUE(scene == expected) << "no burst of the ticks the pause held back";
    playback.pass(scene, 1);
    expected.fireMainTimers();
    expected.fireDetailTimer();
    EXPECT_TRUE(scene == expected) << "the ticks due at 150 ms, and only those";
}

// At every speed: a step is the scene's time of one tick, whatever real time
// that tick would take at the speed.
TEST(Playback, StepsAreOneCloseUpTickWithTheMainTimersOnEveryThirdWhileDetailIsOpen)
{
    for (const Speed speed : {Speed::Normal, Speed::Half, Speed::Quarter}) {
        SCOPED_TRACE(testing::Message() << "speed " << static_cast<int>(speed));
        Scene scene = avalancheWithDetail();
        Playback playback(scene);
        playback.setSpeed(speed);
        Scene expected = scene;
        EXPECT_FALSE(playback.step(scene)) << "stepping while running does nothing";
        EXPECT_TRUE(scene == expected);

        playback.setPaused(true);
        for (int step = 1; step <= 9; ++step) {
            ASSERT_TRUE(playback.step(scene));
            if (step % 3 == 0)
                expected.fireMainTimers();
            expected.fireDetailTimer();
            ASSERT_TRUE(scene == expected) << "step " << step;
        }
    }
}

// Stepped at a slow speed, part of the way to a tick: the steps move the
// scene's time, the real time before them counts at the speed, and resuming
// goes on with the tick that was due next.
TEST(Playback, StepsAtASlowSpeedKeepTheRhythm)
{
    struct Case {
        Speed speed;
        int slowdown;
    };
    for (const Case c : {Case{Speed::Half, 2}, Case{Speed::Quarter, 4}}) {
        SCOPED_TRACE(c.slowdown);
        Scene scene;
        scene.setPosition(3);  // the avalanche alone, 150 ms
        Playback playback(scene);
        playback.setSpeed(c.speed);
        playback.pass(scene, 100 * c.slowdown + 1);  // 100 ms of the scene's time, and a little
        Scene expected = scene;
        playback.setPaused(true);
        ASSERT_TRUE(playback.step(scene));  // to 250 ms, through the tick at 150
        expected.fireMainTimers();
        EXPECT_TRUE(scene == expected);
        playback.pass(scene, 60'007);
        EXPECT_TRUE(scene == expected) << "held after the step";
        playback.setPaused(false);
        EXPECT_EQ(playback.untilNextTick(), 50 * c.slowdown) << "the tick at 300 ms, in real time";
        playback.pass(scene, 50 * c.slowdown - 1);
        EXPECT_TRUE(scene == expected);
        playback.pass(scene, 1);
        expected.fireMainTimers();
        EXPECT_TRUE(scene == expected);
    }
}

TEST(Playback, StepsAreOneMainTickWithoutDetail)
{
    for (int position : {1, 2, 3}) {
        Scene scene;
        scene.setPosition(position);
        Playback playback(scene);
        playback.setPaused(true);
        Scene expected = scene;
        for (int step = 0; step < 4; ++step) {
            ASSERT_TRUE(playback.step(scene));
            expected.fireMainTimers();
            ASSERT_TRUE(scene == expected) << position << ": step " << step;
        }
    }
    Scene still;
    Playback playback(still);
    playback.setPaused(true);
    EXPECT_FALSE(playback.step(still)) << "at 0 V no timer runs, and a step moves nothing";
}

// The intervals are multiplied; the ticks come in the same order.
TEST(Playback, SlowSpeedsMultiplyTheIntervals)
{
    struct Case {
        Speed speed;
        int mainInterval;
        int detailInterval;
    };
    for (const Case& c : {Case{Speed::Normal, 150, 50}, Case{Speed::Half, 300, 100}, Case{Speed::Quarter, 600, 200}}) {
        Scene scene = avalancheWithDetail();
        Playback playback(scene);
        playback.setSpeed(c.speed);
        Scene expected = scene;
        for (int millisecond = 1; millisecond <= 2 * c.mainInterval; ++millisecond) {
            playback.pass(scene, 1);
            if (millisecond % c.mainInterval == 0)
                expected.fireMainTimers();
            if (millisecond % c.detailInterval == 0)
                expected.fireDetailTimer();
            ASSERT_TRUE(scene == expected) << c.mainInterval << " ms: at " << millisecond;
        }
    }
}

TEST(Playback, ZCyclesNormalHalfQuarter)
{
    Scene scene;
    Playback playback(scene);
    std::vector<Speed> seen;
    for (int i = 0; i < 4; ++i) {
        playback.cycleSpeed();
        seen.push_back(playback.speed());
    }
    EXPECT_EQ(seen, (std::vector<Speed>{Speed::Half, Speed::Quarter, Speed::Normal, Speed::Half}));
}

// While paused the selector and "Detail" work at once; the timers they start
// wait until time moves again.
TEST(Playback, TheSelectorAndDetailWorkWhilePaused)
{
    Scene scene;
    Playback playback(scene);
    playback.setPaused(true);

    scene.setPosition(3);
    playback.follow(scene);
    EXPECT_EQ(scene.main.voltageReadout.Caption(), "Napětí: 9V");
    EXPECT_TRUE(scene.main.avalancheTimer.Enabled());
    scene.openDetail();
    playback.follow(scene);
    EXPECT_TRUE(scene.detail.shown);
    EXPECT_TRUE(scene.detail.closeUpTimer.Enabled());

    const Scene started = scene;
    playback.pass(scene, 5'000);
    EXPECT_TRUE(scene == started) << "held until resume or step";
    ASSERT_TRUE(playback.step(scene));
    Scene expected = started;
    expected.fireDetailTimer();
    EXPECT_TRUE(scene == expected);
}

}  // namespace
