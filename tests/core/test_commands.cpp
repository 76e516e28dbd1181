// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
// The command vocabulary: each command, applied to a lesson, does what its
// step does and says what it changed; a command the page hands over with an
// argument that is none changes nothing; and the keys map onto it.
#include <gtest/gtest.h>

#include "core/input/commands.h"
#include "core/input/key_bindings.h"
#include "core/time/lesson.h"

#include <functional>
#include <set>
#include <string>

namespace {

using velunor::Action;
using velunor::Command;
using velunor::Key;
using velunor::Language;
using velunor::Lesson;
using velunor::ScrollKey;
using velunor::Speed;

// A lesson at 9 V, a few ticks in, with the close-up shown when asked for.
Lesson running(bool detail)
{
    Lesson lesson;
    lesson.setPosition(3);
    lesson.pass(400);
    if (detail) {
        lesson.openDetail();
        lesson.pass(120);
    }
    return lesson;
}

bool same(const Lesson& a, const Lesson& b)
{
    return a.scene() == b.scene() && a.playback().paused() == b.playback().paused() &&
           a.playback().speed() == b.playback().speed() && a.ticksBack() == b.ticksBack() &&
           a.labelsShown() == b.labelsShown() && a.untilNextTick() == b.untilNextTick();
}

TEST(Commands, EachDoesWhatItsStepDoesAndSaysWhatChanged)
{
    using namespace velunor;
    struct Case {
        const char* what;
        bool detail;
        Command command;
        std::function<void(Lesson&)> step;  // the same by the lesson's own calls
        unsigned changes;
    };
    // clang-format off
    const Case cases[] = {
        {"position", false, Command::setPosition(1), [](Lesson& l) { l.setPosition(1); }, SceneChanged},
        {"key", false, Command::pressKey(ScrollKey::Home), [](Lesson& l) { l.pressKey(ScrollKey::Home); },
         SceneChanged},
        {"open", false, {Action::OpenDetail}, [](Lesson& l) { l.openDetail(); }, SceneChanged},
        {"close", true, {Action::CloseDetail}, [](Lesson& l) { l.closeDetail(); }, SceneChanged},
        {"pause", false, {Action::TogglePause}, [](Lesson& l) { l.togglePause(); }, TimeChanged},
        {"step", false, {Action::Step}, [](Lesson& l) { l.step(); }, TimeChanged | SceneChanged},
        {"step back", false, {Action::StepBack}, [](Lesson& l) { l.stepBack(); }, TimeChanged | SceneChanged},
        {"jump", true, {Action::JumpToImpact}, [](Lesson& l) { l.jumpToImpact(); }, TimeChanged | SceneChanged},
        {"speed", false, Command::setSpeed(Speed::Quarter), [](Lesson& l) { l.setSpeed(Speed::Quarter); },
         TimeChanged},
        {"next speed", false, {Action::CycleSpeed}, [](Lesson& l) { l.cycleSpeed(); }, TimeChanged},
        {"language", false, Command::setLanguage(Language::German),
         [](Lesson& l) { l.setLanguage(Language::German); }, LanguageChanged},
        {"full screen", false, {Action::FullScreen}, [](Lesson&) {}, FrontEndsOwn},
        {"leave full screen", false, {Action::LeaveFullScreen}, [](Lesson&) {}, FrontEndsOwn},
        {"tick", false, {Action::FireMainTimers}, [](Lesson& l) { l.fireMainTimers(); }, SceneChanged},
        {"detail tick", true, {Action::FireDetailTimer}, [](Lesson& l) { l.fireDetailTimer(); }, SceneChanged},
        {"back", false, Command::goBack(1), [](Lesson& l) { l.goBack(1); }, SceneChanged},
        {"start guide", false, {Action::StartGuide}, [](Lesson& l) { l.startGuide(); },
         SceneChanged | TimeChanged | LabelsChanged | GuideChanged},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Lesson applied = running(c.detail);
        Lesson stepped = applied;
        EXPECT_EQ(applied.apply(c.command), c.changes);
        c.step(stepped);
        EXPECT_TRUE(same(applied, stepped));
        EXPECT_EQ(applied.language(), stepped.language());
    }
}

// What does nothing says so: the front-end has nothing to show again, and a
// step back that cannot go back does not even pause.
TEST(Commands, WhatCannotBeDoneChangesNothing)
{
    using namespace velunor;
    // clang-format off
    const Command nothing[] = {
        {Action::StepBack},        // nothing kept since the last input
        {Action::JumpToImpact},    // no close-up
        Command::goBack(1),        // nothing kept
        // Not commands at all: the page hands over plain numbers.
        {Action::PressKey, 8}, {Action::PressKey, -1}, {Action::SetSpeed, 3}, {Action::SetLanguage, 5},
        {Action::ShowLabels, 2}, {Action::GoBack, 0}, {Action::GoBack, -3}, {static_cast<Action>(23), 0},
        // No guide to leave, walk or answer.
        {Action::LeaveGuide}, {Action::NextStop}, {Action::PreviousStop}, Command::answer(1),
        {Action::AnswerGuide, 0}, {Action::AnswerGuide, 5},
        {static_cast<Action>(-1), 0},
    };
    // clang-format on
    for (const Command& command : nothing) {
        SCOPED_TRACE(std::to_string(static_cast<int>(command.action)) + " " + std::to_string(command.argument));
        Lesson lesson;
        lesson.setPosition(3);
        const Lesson before = lesson;
        EXPECT_EQ(lesson.apply(command), Nothing);
        EXPECT_TRUE(same(lesson, before));
    }
}

// The labels and the language are how the lesson is shown: no input, so
// the ticks kept for going back stay, and going back keeps both.
TEST(Commands, LabelsAndLanguageAreNoInput)
{
    Lesson lesson = running(false);
    const int kept = lesson.ticksBack();
    for (int i = 0; i < 3; ++i)
        lesson.apply({Action::FireMainTimers});
    ASSERT_EQ(lesson.ticksBack(), kept + 3);
    EXPECT_EQ(lesson.apply({Action::ToggleLabels}), velunor::LabelsChanged);
    EXPECT_TRUE(lesson.labelsShown());
    lesson.apply(Command::setLanguage(Language::Slovak));
    lesson.apply(Command::goBack(3));
    EXPECT_EQ(lesson.ticksBack(), kept);
    EXPECT_TRUE(lesson.labelsShown());
    EXPECT_EQ(lesson.language(), Language::Slovak);
    lesson.apply(Command::showLabels(false));
    EXPECT_FALSE(lesson.labelsShown());
    lesson.apply({Action::ToggleLabels});
    lesson.apply({Action::ToggleLabels});
    EXPECT_FALSE(lesson.labelsShown());
}

// The page hands actions over by number, under the names its description
// gives: every number from 0 on, once, each under a name of its own.
TEST(Commands, EveryActionHasOneNumberAndOneName)
{
    std::set<std::string_view> names;
    int number = 0;
    for (const velunor::ActionName& entry : velunor::actions()) {
        EXPECT_EQ(static_cast<int>(entry.action), number++);
        EXPECT_TRUE(names.insert(entry.name).second) << entry.name;
        EXPECT_EQ(velunor::actionName(entry.action), entry.name);
    }
    EXPECT_EQ(velunor::actionName(static_cast<Action>(number)), "");
}

// The keys ask for commands: the scroll bar's only while it takes keys, the
// window-wide ones wherever the focus is.
TEST(Commands, KeysMapOntoTheVocabulary)
{
    EXPECT_EQ(velunor::commandOf(Key::End, true), Command::pressKey(ScrollKey::End));
    EXPECT_EQ(velunor::commandOf(Key::PageUp, true), Command::pressKey(ScrollKey::PageUp));
    EXPECT_EQ(velunor::commandOf(Key::End, false), std::nullopt);
    EXPECT_EQ(velunor::commandOf(Key::P, false), Command{Action::TogglePause});
    EXPECT_EQ(velunor::commandOf(Key::Pause, true), Command{Action::TogglePause});
    EXPECT_EQ(velunor::commandOf(Key::ShiftK, true), Command{Action::StepBack});
    EXPECT_EQ(velunor::commandOf(Key::L, true), Command{Action::ToggleLabels});
    EXPECT_EQ(velunor::commandOf(Key::Escape, true), Command{Action::LeaveFullScreen});
    for (const velunor::CommandKey& binding : velunor::CommandKeys) {
        EXPECT_TRUE(velunor::valid(binding.command)) << velunor::keyNames(binding.key).shown;
        EXPECT_EQ(velunor::commandOf(binding.key, false), binding.command);
    }
}

}  // namespace
