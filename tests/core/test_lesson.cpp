// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
// The lesson as the front-ends run it: input followed up by the clock, and
// the one rule that tells a late wake-up from a stall. Time is turned by hand.
#include <gtest/gtest.h>

#include "core/time/lesson.h"

#include <optional>
#include <vector>

namespace {

using velunor::Lesson;
using velunor::Scene;
using velunor::ScrollKey;
using velunor::Speed;
using Milliseconds = Lesson::Milliseconds;

// Every input starts, stops or changes the timers it touches at once: the
// front-end reads when to wake next without telling the clock anything.
TEST(Lesson, EveryInputIsFollowedByTheClock)
{
    Lesson lesson;
    EXPECT_EQ(lesson.untilNextTick(), std::nullopt) << "at 0 V nothing runs";
    lesson.setPosition(1);
    EXPECT_EQ(lesson.untilNextTick(), 150);
    lesson.pass(100);
    lesson.pressKey(ScrollKey::End);
    EXPECT_EQ(lesson.untilNextTick(), 150) << "9 V runs the avalanche timer, from now";
    lesson.openDetail();
    EXPECT_EQ(lesson.untilNextTick(), 50) << "the close-up's timer";
    lesson.pass(60);
    lesson.closeDetail();
    EXPECT_EQ(lesson.untilNextTick(), 90) << "the main window's rhythm goes on";
    lesson.pressKey(ScrollKey::Home);
    EXPECT_EQ(lesson.untilNextTick(), std::nullopt) << "back at 0 V no wake-up is due";

    // The driver's ticks run the handlers, and the clock follows what they
    // start or stop: here nothing, the timers keep their rhythm.
    lesson.setPosition(3);
    lesson.pass(40);
    Scene expected = lesson.scene();
    lesson.fireMainTimers();
    expected.fireMainTimers();
    EXPECT_TRUE(lesson.scene() == expected);
    EXPECT_EQ(lesson.untilNextTick(), 110);
}

// K and the step back do the same whether time runs or not: running, they
// pause first, so that one key is enough. A step back with no tick kept to
// go back to does nothing at all, not even pause (its control is disabled).
TEST(Lesson, StepsForwardAndBackPauseFirst)
{
    struct Case {
        const char* what;
        int position;
        bool detail;
        bool paused;  // before the key
        bool back;    // the step back, else K
        bool moves;
        bool pausedAfter;
    };
    // clang-format off
    const Case cases[] = {
        {"K running at 9 V", 3, false, false, false, true, true},
        {"K paused at 9 V", 3, false, true, false, true, true},
        {"K running with Detail", 3, true, false, false, true, true},
        {"K running at 0 V: it only pauses", 0, false, false, false, false, true},
        {"back running at 9 V", 3, false, false, true, true, true},
        {"back paused with Detail", 3, true, true, true, true, true},
        {"back running at 0 V: nothing kept", 0, false, false, true, false, false},
        {"back paused at 0 V: nothing kept", 0, false, true, true, false, true},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Lesson lesson;
        lesson.setPosition(c.position);
        if (c.detail)
            lesson.openDetail();
        // Three ticks, then 20 ms of the next interval.
        std::vector<Scene> ticks{lesson.scene()};
        for (int i = 0; i < 3 && lesson.untilNextTick(); ++i) {
            lesson.pass(*lesson.untilNextTick());
            ticks.push_back(lesson.scene());
        }
        lesson.pass(20);
        if (c.paused)
            lesson.togglePause();
        EXPECT_EQ(lesson.canStepBack(), c.position != 0);

        Scene expected = lesson.scene();
        if (c.moves && c.back)
            expected = ticks.at(ticks.size() - 2);
        else if (c.moves && c.detail)
            expected.fireDetailTimer();
        else if (c.moves)
            expected.fireMainTimers();
        EXPECT_EQ(c.back ? lesson.stepBack() : lesson.step(), c.moves);
        EXPECT_TRUE(lesson.scene() == expected);
        EXPECT_EQ(lesson.playback().paused(), c.pausedAfter);
        if (c.pausedAfter) {
            EXPECT_EQ(lesson.untilNextTick(), std::nullopt) << "no wake-up while paused";
        }
    }
}

TEST(Lesson, TheHoldOnTimeGoesThroughIt)
{
    Lesson lesson;
    lesson.setPosition(3);
    lesson.togglePause();
    EXPECT_TRUE(lesson.playback().paused());
    EXPECT_EQ(lesson.untilNextTick(), std::nullopt) << "no wake-up while paused";
    lesson.openDetail();
    EXPECT_EQ(lesson.untilNextTick(), std::nullopt);
    Scene expected = lesson.scene();
    ASSERT_TRUE(lesson.step());
    expected.fireDetailTimer();
    EXPECT_TRUE(lesson.scene() == expected) << "a step with Detail open is one close-up tick";

    lesson.togglePause();
    lesson.setSpeed(Speed::Quarter);
    EXPECT_EQ(lesson.untilNextTick(), 200);
    lesson.cycleSpeed();
    EXPECT_EQ(lesson.playback().speed(), Speed::Normal);
    EXPECT_EQ(lesson.untilNextTick(), 50);
}

// How late a report may come before it counts as a stall: later than the
// next tick was due by more than the shortest running interval, both in real
// time at the speed. Up to that bound every tick due runs; beyond it only the
// first round does, and the timers go on in their rhythm from now.
TEST(Lesson, AStallIsAReportLaterThanTheNextTickByMoreThanTheShortestInterval)
{
    struct Case {
        const char* what;
        bool detail;  // 9 V with the close-up (50 ms) shown; else 3 V (150 ms)
        Speed speed;
        bool paused;
        Milliseconds before;  // reported before the gap, in ordinary steps
        Milliseconds gap;
        int mainTicks;
        int detailTicks;
        std::optional<Milliseconds> untilAfter;
    };
    // clang-format off
    const Case cases[] = {
        // 3 V: the next tick is due at 150 ms and the bound lies 150 ms later.
        {"just under", false, Speed::Normal, false, 0, 299, 1, 0, 1},
        {"just at", false, Speed::Normal, false, 0, 300, 2, 0, 150},
        {"just over", false, Speed::Normal, false, 0, 301, 1, 0, 149},
        {"far over", false, Speed::Normal, false, 0, 10'007, 1, 0, 43},
        {"½×, just under", false, Speed::Half, false, 0, 599, 1, 0, 1},
        {"½×, just at", false, Speed::Half, false, 0, 600, 2, 0, 300},
        {"½×, just over", false, Speed::Half, false, 0, 601, 1, 0, 299},
        {"½×, far over", false, Speed::Half, false, 0, 10'007, 1, 0, 193},
        {"¼×, just under", false, Speed::Quarter, false, 0, 1199, 1, 0, 1},
        {"¼×, just at", false, Speed::Quarter, false, 0, 1200, 2, 0, 600},
        {"¼×, just over", false, Speed::Quarter, false, 0, 1201, 1, 0, 599},
        {"¼×, far over", false, Speed::Quarter, false, 0, 10'007, 1, 0, 193},
        // The close-up's 50 ms is the shortest interval: the bound is 50 ms past the next tick.
        {"detail, just at", true, Speed::Normal, false, 0, 100, 0, 2, 50},
        {"detail, just over", true, Speed::Normal, false, 0, 101, 0, 1, 49},
        {"detail at ½×, just over", true, Speed::Half, false, 0, 201, 0, 1, 99},
        {"detail at ¼×, just at", true, Speed::Quarter, false, 0, 400, 0, 2, 200},
        {"detail at ¼×, just over", true, Speed::Quarter, false, 0, 401, 0, 1, 199},
        // At ½×, 240 ms reported (120 ms of the scene): both windows' ticks,
        // due at 150 ms of the scene, come 60 ms later.
        {"detail at ½×, both due first, far over", true, Speed::Half, false, 240, 10'007, 1, 1, 53},
        // Due at 150 ms: the first round is both windows' ticks together.
        {"detail, both due first", true, Speed::Normal, false, 120, 81, 1, 1, 49},
        {"detail, both due first, far over", true, Speed::Normal, false, 120, 60'000, 1, 1, 30},
        // Paused, no time moves however long the gap.
        {"paused", false, Speed::Normal, true, 0, 60'000, 0, 0, std::nullopt},
        {"paused at ¼×, detail", true, Speed::Quarter, true, 0, 60'000, 0, 0, std::nullopt},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Lesson lesson;
        lesson.setPosition(c.detail ? 3 : 1);
        if (c.detail)
            lesson.openDetail();
        lesson.setSpeed(c.speed);
        for (Milliseconds reported = 0; reported < c.before; reported += 10)
            lesson.pass(10);
        if (c.paused)
            lesson.togglePause();

        Scene expected = lesson.scene();
        lesson.pass(c.gap);
        for (int i = 0; i < c.mainTicks; ++i)
            expected.fireMainTimers();
        for (int i = 0; i < c.detailTicks; ++i)
            expected.fireDetailTimer();
        EXPECT_TRUE(lesson.scene() == expected);
        EXPECT_EQ(lesson.untilNextTick(), c.untilAfter);
    }
}

// After a stall time runs on as ever: the next tick comes when it said, and
// a pause held across a stall resumes with the tick that was due.
TEST(Lesson, TimeRunsOnAsEverAfterAStall)
{
    Lesson lesson;
    lesson.setPosition(1);
    lesson.pass(10'007);
    Scene expected = lesson.scene();
    lesson.pass(42);
    EXPECT_TRUE(lesson.scene() == expected);
    lesson.pass(1);
    expected.fireMainTimers();
    EXPECT_TRUE(lesson.scene() == expected);
    lesson.pass(150);
    expected.fireMainTimers();
    EXPECT_TRUE(lesson.scene() == expected) << "ordinary reports, every tick";

    // (A pause of no whole number of ticks: a clock that ran on through it
    // would resume at another phase.)
    lesson.pass(100);
    lesson.togglePause();
    lesson.pass(3'600'007);
    lesson.togglePause();
    EXPECT_EQ(lesson.untilNextTick(), 50);
    lesson.pass(50);
    expected.fireMainTimers();
    EXPECT_TRUE(lesson.scene() == expected);
}

}  // namespace

namespace {

// A new language changes the words the scene shows and nothing else: no
// input, the clock and the history of ticks stay, and going back keeps the
// language as it is now.
TEST(Lesson, ANewLanguageChangesTheWordsAlone)
{
    Lesson lesson;
    lesson.setPosition(3);
    for (int i = 0; i < 5; ++i)
        lesson.pass(150);
    const Scene before = lesson.scene();
    const auto next = lesson.untilNextTick();
    const int kept = lesson.ticksBack();
    ASSERT_GT(kept, 2);

    lesson.setLanguage(velunor::Language::German);
    EXPECT_EQ(lesson.scene().main.voltageReadout.Caption(), "Spannung: 9 V");
    Scene expected = before;
    expected.main.voltageReadout.setCaption("Spannung: 9 V");
    expected.main.language = velunor::Language::German;
    EXPECT_EQ(lesson.scene(), expected);
    EXPECT_EQ(lesson.untilNextTick(), next);
    EXPECT_EQ(lesson.ticksBack(), kept);

    ASSERT_TRUE(lesson.goBack(2));
    EXPECT_EQ(lesson.scene().language(), velunor::Language::German);
    EXPECT_EQ(lesson.scene().main.voltageReadout.Caption(), "Spannung: 9 V");
    lesson.setPosition(1);
    EXPECT_EQ(lesson.scene().main.voltageReadout.Caption(), "Spannung: 3 V") << "a new step in the new language";

    lesson.setLanguage(velunor::Language::Czech);
    EXPECT_EQ(lesson.scene().main.voltageReadout.Caption(), "Napětí: 3V");
    EXPECT_EQ(lesson.scene().main.detailButton.caption, "Detail");
}

}  // namespace
