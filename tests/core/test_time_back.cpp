// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
// Time going back: every tick the lesson runs keeps the state it led to, so
// that stepping back shows each earlier tick's scene again, stepping forward
// goes through the same ticks, and an input is a wall no step back crosses.
// The jump to the impact is steps, kept like any other. Time is turned by hand.
#include <gtest/gtest.h>

#include "core/time/lesson.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using velunor::Lesson;
using velunor::Scene;
using velunor::ScrollKey;
using velunor::Speed;
using velunor::TickHistory;
using Milliseconds = Lesson::Milliseconds;

// What the lesson shows and where its clock stands.
struct Moment {
    Scene scene;
    Milliseconds now;
    std::optional<Milliseconds> untilNextTick;  // on the clock, in the scene's time

    explicit Moment(const Lesson& lesson)
        : scene(lesson.scene()),
          now(lesson.playback().clock().now()),
          untilNextTick(lesson.playback().clock().untilNextTick())
    {
    }
    friend bool operator==(const Moment&, const Moment&) = default;
};

Lesson at9VWithDetail()
{
    Lesson lesson;
    lesson.setPosition(3);
    lesson.openDetail();
    return lesson;
}

// 9 V set, 70 ms later the close-up opened: its ticks (at 120, 170, 220…)
// and the main window's (at 150, 300…) fall at different moments.
Lesson detailOutOfStepWithTheMainWindow()
{
    Lesson lesson;
    lesson.setPosition(3);
    lesson.pass(70);
    lesson.openDetail();
    return lesson;
}

Lesson pausedAt(Lesson lesson)
{
    lesson.togglePause();
    return lesson;
}

struct TickRun {
    const char* what;
    std::function<Lesson()> start;
    std::function<void(Lesson&)> tick;  // runs what counts as one tick
};

// clang-format off
const TickRun TickRuns[] = {
    {"the driver's main ticks at 3 V", [] { Lesson l; l.setPosition(1); return l; }, [](Lesson& l) { l.fireMainTimers(); }},
    {"the driver's main ticks at 9 V", [] { Lesson l; l.setPosition(3); return l; }, [](Lesson& l) { l.fireMainTimers(); }},
    {"the driver's close-up and main ticks", at9VWithDetail,
     [](Lesson& l) {
         // A main tick after every second close-up tick.
         if (l.ticksBack() % 3 == 2)
             l.fireMainTimers();
         else
             l.fireDetailTimer();
     }},
    {"steps at 6 V", [] { Lesson l; l.setPosition(2); return pausedAt(l); }, [](Lesson& l) { ASSERT_TRUE(l.step()); }},
    {"steps with Detail open", [] { return pausedAt(at9VWithDetail()); }, [](Lesson& l) { ASSERT_TRUE(l.step()); }},
    {"steps with Detail out of step", [] { return pausedAt(detailOutOfStepWithTheMainWindow()); },
     [](Lesson& l) { ASSERT_TRUE(l.step()); }},
    {"real time, Detail out of step", detailOutOfStepWithTheMainWindow,
     [](Lesson& l) { l.pass(*l.untilNextTick()); }},
    {"real time at ¼×, Detail out of step",
     [] {
         Lesson l = detailOutOfStepWithTheMainWindow();
         l.setSpeed(Speed::Quarter);
         return l;
     },
     [](Lesson& l) {
         // In 7 ms pieces (1.75 ms of the scene's), the last one up to the tick.
         while (*l.untilNextTick() > 7)
             l.pass(7);
         l.pass(*l.untilNextTick());
     }},
};
// clang-format on

// Each step back shows the scene and clock of the tick before, down to the
// state the ticks started from; stepping forward again goes through the very
// same states; so does going back several at once.
TEST(TimeBack, BackThenForwardGoesThroughTheSameStates)
{
    constexpr int Ticks = 40;
    for (const TickRun& run : TickRuns) {
        SCOPED_TRACE(run.what);
        Lesson lesson = run.start();
        std::vector<Moment> seen{Moment(lesson)};
        for (int i = 0; i < Ticks; ++i) {
            run.tick(lesson);
            seen.emplace_back(lesson);
            ASSERT_EQ(lesson.ticksBack(), i + 1);
        }
        const bool wasPaused = lesson.playback().paused();
        if (!wasPaused)
            lesson.togglePause();

        for (int back = Ticks - 1; back >= 0; --back) {
            ASSERT_TRUE(lesson.stepBack());
            ASSERT_TRUE(Moment(lesson) == seen[back]) << "back to tick " << back;
            ASSERT_EQ(lesson.ticksBack(), back);
        }
        EXPECT_FALSE(lesson.stepBack()) << "no further than the state the ticks started from";
        EXPECT_TRUE(Moment(lesson) == seen[0]);

        for (int forward = 1; forward <= Ticks; ++forward) {
            ASSERT_TRUE(lesson.step());
            ASSERT_TRUE(Moment(lesson) == seen[forward]) << "forward to tick " << forward;
        }
        ASSERT_TRUE(lesson.goBack(25));
        EXPECT_TRUE(Moment(lesson) == seen[Ticks - 25]);
        ASSERT_TRUE(lesson.goBack(Ticks - 25));
        EXPECT_TRUE(Moment(lesson) == seen[0]);
        EXPECT_TRUE(lesson.playback().paused()) << "going back leaves the hold on time as it is";
    }
}

// Stepped back and resumed, time runs on from the tick it went back to:
// the same ticks again, at their times, at the speed.
TEST(TimeBack, ResumedAfterStepsBackTimeRunsOnFromThere)
{
    for (const Speed speed : {Speed::Normal, Speed::Quarter}) {
        SCOPED_TRACE(static_cast<int>(speed));
        Lesson lesson = detailOutOfStepWithTheMainWindow();
        lesson.setSpeed(speed);
        std::vector<Scene> scenes;
        for (int ms = 0; ms < 2000; ++ms) {
            lesson.pass(1);
            if (scenes.empty() || !(scenes.back() == lesson.scene()))
                scenes.push_back(lesson.scene());
        }
        lesson.togglePause();
        ASSERT_TRUE(lesson.goBack(5));
        EXPECT_TRUE(lesson.scene() == scenes[scenes.size() - 6]);
        lesson.togglePause();
        EXPECT_EQ(lesson.playback().speed(), speed);

        const auto until = lesson.untilNextTick();
        ASSERT_TRUE(until);
        lesson.pass(*until - 1);
        EXPECT_TRUE(lesson.scene() == scenes[scenes.size() - 6]) << "nothing before the tick is due";
        for (std::size_t i = scenes.size() - 5; i < scenes.size(); ++i) {
            lesson.pass(*lesson.untilNextTick());
            ASSERT_TRUE(lesson.scene() == scenes[i]) << i;
        }
    }
}

// One report of real time keeps each moment at which timers fell due; a
// stall keeps the one round of ticks it ran.
TEST(TimeBack, RealTimeKeepsEachMomentOfItsTicks)
{
    Lesson lesson = detailOutOfStepWithTheMainWindow();  // at 70 ms: close-up due at 120, main at 150
    lesson.pass(100);                                    // 120, 150 and 170
    EXPECT_EQ(lesson.ticksBack(), 3);
    const Scene before = lesson.scene();
    lesson.pass(60'000);  // a stall: the round due at 220 only
    EXPECT_EQ(lesson.ticksBack(), 4);
    ASSERT_TRUE(lesson.goBack(1));
    EXPECT_TRUE(lesson.scene() == before);
}

// (A step back while running pauses first: see the Lesson's tests.)
TEST(TimeBack, TheDriverGoesBackWithoutPausing)
{
    Lesson lesson = at9VWithDetail();
    for (int i = 0; i < 10; ++i)
        lesson.pass(50);
    ASSERT_EQ(lesson.ticksBack(), 10);
    const Scene now = lesson.scene();
    EXPECT_FALSE(lesson.goBack(11)) << "more than are kept";
    EXPECT_FALSE(lesson.goBack(0));
    EXPECT_TRUE(lesson.scene() == now) << "a refused step moves nothing";
    EXPECT_TRUE(lesson.goBack(10));
    EXPECT_FALSE(lesson.playback().paused());

    lesson.togglePause();
    EXPECT_EQ(lesson.ticksBack(), 0);
    EXPECT_TRUE(lesson.step()) << "forward again";
    EXPECT_EQ(lesson.ticksBack(), 1) << "pausing and resuming forget nothing";
    lesson.setSpeed(Speed::Half);
    EXPECT_TRUE(lesson.stepBack()) << "nor does the speed";
}

// The history reaches TickHistory::Capacity ticks back, the oldest going as
// new ones come; a tick after steps back forgets the ticks stepped over.
TEST(TimeBack, TheHistoryKeepsTheLatestTicksUpToItsCapacity)
{
    constexpr int Capacity = TickHistory::Capacity;
    static_assert(Capacity >= 30'000 / 50 + 30'000 / 150, "30 s of close-up ticks with main ticks between them");
    constexpr int Ticks = 3 * Capacity + 17;  // round the ring three times and more
    Lesson lesson = at9VWithDetail();
    Scene oldestKept;
    for (int i = 0; i < Ticks; ++i) {
        if (i == Ticks - Capacity)
            oldestKept = lesson.scene();
        if (i % 3 == 2)
            lesson.fireMainTimers();
        else
            lesson.fireDetailTimer();
    }
    const Scene latest = lesson.scene();
    EXPECT_EQ(lesson.ticksBack(), Capacity);
    EXPECT_FALSE(lesson.goBack(Capacity + 1));
    ASSERT_TRUE(lesson.goBack(Capacity));
    EXPECT_TRUE(lesson.scene() == oldestKept) << "the latest Capacity ticks are kept, no more";
    lesson.togglePause();
    for (int i = 0; i < Capacity; ++i)
        ASSERT_TRUE(lesson.step());
    EXPECT_TRUE(lesson.scene() == latest);

    // Back 10, then a new tick: the 10 stepped over are gone.
    ASSERT_TRUE(lesson.goBack(10));
    lesson.fireMainTimers();
    EXPECT_EQ(lesson.ticksBack(), Capacity - 9);
    const Scene afterBranch = lesson.scene();
    ASSERT_TRUE(lesson.step());
    EXPECT_EQ(lesson.ticksBack(), Capacity - 8) << "a step runs time: no tick stepped over is left";
    ASSERT_TRUE(lesson.stepBack());
    EXPECT_TRUE(lesson.scene() == afterBranch);
}

// An input that changes the scene forgets every tick before it; one that
// changes nothing forgets nothing.
TEST(TimeBack, NoStepBackCrossesAnInput)
{
    struct Case {
        const char* what;
        int position;  // where the ticks run
        bool detail;
        std::function<void(Lesson&)> input;
        bool forgets;
    };
    // clang-format off
    const Case cases[] = {
        {"a new position", 1, false, [](Lesson& l) { l.setPosition(2); }, true},
        {"a key that moves", 2, false, [](Lesson& l) { l.pressKey(ScrollKey::Left); }, true},
        {"Detail opened", 3, false, [](Lesson& l) { l.openDetail(); }, true},
        {"Detail closed", 3, true, [](Lesson& l) { l.closeDetail(); }, true},
        {"the same position", 2, false, [](Lesson& l) { l.setPosition(2); }, false},
        {"End at 9 V", 3, false, [](Lesson& l) { l.pressKey(ScrollKey::End); }, false},
        {"Detail while disabled", 1, false, [](Lesson& l) { l.openDetail(); }, false},
        {"the close box of a hidden window", 3, false, [](Lesson& l) { l.closeDetail(); }, false},
        {"a key while the close-up is modal", 3, true, [](Lesson& l) { l.pressKey(ScrollKey::Home); }, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Lesson lesson;
        lesson.setPosition(c.position);
        if (c.detail)
            lesson.openDetail();
        lesson.togglePause();
        for (int i = 0; i < 6; ++i)
            ASSERT_TRUE(lesson.step());
        c.input(lesson);
        const Scene afterInput = lesson.scene();
        EXPECT_EQ(lesson.ticksBack(), c.forgets ? 0 : 6);
        if (c.forgets) {
            EXPECT_FALSE(lesson.stepBack());
            EXPECT_TRUE(lesson.scene() == afterInput);
            // The ticks after it are kept again, back to the input's scene.
            ASSERT_TRUE(lesson.step());
            ASSERT_TRUE(lesson.step());
            ASSERT_TRUE(lesson.goBack(2));
            EXPECT_TRUE(lesson.scene() == afterInput);
        }
    }
}

// The close-up's arrow, tick by tick after "Detail" is opened: the ticks at
// which it appears, found on the scene alone.
std::vector<int> arrowAppearances(int ticks)
{
    Scene scene;
    scene.setPosition(3);
    scene.openDetail();
    std::vector<int> appearances;
    bool shown = scene.detail.closeUpWithArrow.Visible();
    for (int tick = 1; tick <= ticks; ++tick) {
        scene.fireDetailTimer();
        if (scene.detail.closeUpWithArrow.Visible() && !shown)
            appearances.push_back(tick);
        shown = scene.detail.closeUpWithArrow.Visible();
    }
    return appearances;
}

// From every phase of the close-up's cycle the jump lands on the last tick
// before any sign of the impact: the new pair shows a tick before the red
// arrow, so the jump stops two ticks before the arrow, having stepped there
// as single steps do (the close-up's ticks with the main window's on every
// third). Pressed there, it goes on to the next cycle's.
TEST(TimeBack, TheJumpLandsOnTheLastTickBeforeThePairFromEveryPhase)
{
    const std::vector<int> appearances = arrowAppearances(4 * 110);
    ASSERT_GE(appearances.size(), 3u);
    constexpr int Cycle = 110;
    ASSERT_EQ(appearances[1] - appearances[0], Cycle);

    for (int phase = 0; phase < Cycle; ++phase) {
        SCOPED_TRACE("phase " + std::to_string(phase));
        Lesson lesson = at9VWithDetail();
        lesson.togglePause();
        Scene expected = lesson.scene();
        for (int i = 0; i < phase; ++i)
            ASSERT_TRUE(lesson.step());
        const int backBefore = lesson.ticksBack();

        ASSERT_TRUE(lesson.jumpToImpact());
        int landing = 0;
        for (int appearance : appearances)
            if (appearance - 2 > phase) {
                landing = appearance - 2;
                break;
            }
        ASSERT_EQ(lesson.ticksBack() - backBefore, landing - phase) << "one step a tick";
        for (int tick = 1; tick <= landing; ++tick) {
            if (tick % 3 == 0)
                expected.fireMainTimers();
            expected.fireDetailTimer();
        }
        ASSERT_TRUE(lesson.scene() == expected);
        EXPECT_FALSE(lesson.scene().detail.closeUpWithArrow.Visible());

        Lesson next = lesson;
        ASSERT_TRUE(next.step());
        EXPECT_FALSE(next.scene().detail.closeUpWithArrow.Visible()) << "the next step shows the pair alone";
        ASSERT_TRUE(next.step());
        EXPECT_TRUE(next.scene().detail.closeUpWithArrow.Visible()) << "and the one after it the arrow";

        ASSERT_TRUE(lesson.jumpToImpact());
        EXPECT_EQ(lesson.ticksBack() - backBefore, landing - phase + Cycle) << "pressed there: the next cycle's";
        ASSERT_TRUE(lesson.goBack(Cycle));
        EXPECT_TRUE(lesson.scene() == expected) << "its steps are kept like any other";
    }
}

TEST(TimeBack, TheJumpPausesAndNeedsTheCloseUp)
{
    Lesson lesson;
    lesson.setPosition(3);
    lesson.pass(400);
    const Scene before = lesson.scene();
    EXPECT_FALSE(lesson.jumpToImpact());
    EXPECT_TRUE(lesson.scene() == before);
    EXPECT_FALSE(lesson.playback().paused()) << "without the close-up nothing at all happens";

    lesson.openDetail();
    lesson.pass(30);
    ASSERT_TRUE(lesson.jumpToImpact());
    EXPECT_TRUE(lesson.playback().paused());
    EXPECT_EQ(lesson.untilNextTick(), std::nullopt);
}

// The language chosen is the one of every tick kept: stepping back after a
// new language shows each earlier tick as it would have looked had the
// language been chosen at the start, in both windows, and stepping forward
// again keeps it.
TEST(TimeBack, StepsBackShowEarlierTicksInTheLanguageOfNow)
{
    Lesson lesson = at9VWithDetail();
    Lesson twin;
    twin.setLanguage(velunor::Language::Slovak);
    twin.setPosition(3);
    twin.openDetail();
    for (int round = 0; round < 4; ++round) {
        lesson.pass(50);
        if (round < 2)
            twin.pass(50);
    }
    lesson.togglePause();
    twin.togglePause();
    lesson.setLanguage(velunor::Language::Slovak);
    const Scene latest = lesson.scene();
    const int back = lesson.ticksBack() - twin.ticksBack();
    ASSERT_GE(back, 2);
    for (int tick = 0; tick < back; ++tick)
        ASSERT_TRUE(lesson.stepBack());
    EXPECT_EQ(lesson.language(), velunor::Language::Slovak);
    EXPECT_TRUE(lesson.scene() == twin.scene()) << "ticks back, as if in Slovak all along";
    for (int tick = 0; tick < back; ++tick)
        ASSERT_TRUE(lesson.step());
    EXPECT_TRUE(lesson.scene() == latest) << "and forward again";
}

}  // namespace
