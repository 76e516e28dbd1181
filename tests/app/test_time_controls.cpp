// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
// The teacher's hold on time on the desktop, through real key presses and a
// real right click: P or Pause pauses and resumes, K or the full stop steps
// and Shift+K or the comma steps back (both pausing first), Z changes the
// speed, in both windows, whatever has the focus; I jumps to the impact in
// the detail window; the context menu offers the same; the titles tell the
// state, and the speed's entry its value. A stall of the event loop is one
// round of ticks on the desktop too.
#include <gtest/gtest.h>

#include "windows_fixture.h"

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

namespace {

class TimeControls : public ActiveWindowsTest {
protected:
    void press(QWidget* window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* target = window->focusWidget() ? window->focusWidget() : window;
        QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
    }

    // Runs `checks` in the detail window, opened from "Detail" at 9 V and
    // made active, then closes it.
    void inDetail(const std::function<void()>& checks)
    {
        press(main, Qt::Key_End);
        press(main, Qt::Key_Tab);
        bool ran = false;
        QTimer::singleShot(0, [&] {
            // The window manager activates the dialog (Qt's offscreen
            // platform has none, so the test does it).
            QApplication::setActiveWindow(detail);
            if (!detail->isActiveWindow())
                ADD_FAILURE() << "the detail window never became active";
            checks();
            ran = true;
            detail->close();
        });
        press(main, Qt::Key_Space);  // "Detail": returns when the window closes
        EXPECT_TRUE(ran);
    }

    static QAction* entry(QMenu& menu, const QString& text)
    {
        for (QAction* action : menu.actions())
            if (action->text() == text)
                return action;
        return nullptr;
    }
};

TEST_F(TimeControls, KeysPauseStepAndSlowDownAndTheTitleTellsIt)
{
    press(main, Qt::Key_End);  // 9 V, the scroll bar has the focus
    ASSERT_TRUE(scene().main.avalancheTimer.Enabled());

    press(main, Qt::Key_P);
    EXPECT_TRUE(session->playback().paused());
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Velunor — pozastaveno"));
    velunor::Scene held = scene();
    time().turn(5000);
    EXPECT_TRUE(scene() == held) << "paused, nothing moves";

    for (int key : {Qt::Key_K, Qt::Key_Period}) {
        press(main, key);
        held.fireMainTimers();
        EXPECT_TRUE(scene() == held) << "one step is one tick";
    }

    press(main, Qt::Key_Pause);
    EXPECT_FALSE(session->playback().paused());
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Velunor"));

    press(main, Qt::Key_Z);
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Velunor — rychlost ½×"));
    const velunor::Scene before = scene();
    time().turn(299);
    EXPECT_TRUE(scene() == before);
    time().turn(1);
    EXPECT_FALSE(scene() == before) << "the avalanche ticks every 300 ms at half speed";
    press(main, Qt::Key_Z);
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Velunor — rychlost ¼×"));
    press(main, Qt::Key_P);
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Velunor — pozastaveno, rychlost ¼×"));
    EXPECT_EQ(main->accessibleName(), main->windowTitle()) << "screen readers are told the state";
}

TEST_F(TimeControls, TheKeysWorkInTheDetailWindow)
{
    inDetail([&] {
        press(detail, Qt::Key_P);
        EXPECT_TRUE(session->playback().paused());
        // The title is 129 px wide: signs for the state; screen readers hear the words.
        EXPECT_EQ(detail->windowTitle(), QStringLiteral("Detail ‖"));
        EXPECT_EQ(detail->accessibleName(), QStringLiteral("Detail — pozastaveno"));
        velunor::Scene expected = scene();
        press(detail, Qt::Key_K);
        expected.fireDetailTimer();
        EXPECT_TRUE(scene() == expected) << "a step with Detail open is one close-up tick";
        press(detail, Qt::Key_Z);
        EXPECT_EQ(detail->windowTitle(), QStringLiteral("Detail ‖ ½×"));
        press(detail, Qt::Key_P);
        EXPECT_EQ(detail->windowTitle(), QStringLiteral("Detail ½×"));
    });
}

// Shift+K and the comma go back a tick, K and the full stop forward again
// through the same ticks; running, each pauses first. Nothing kept to go
// back to (just after an input), the step back is disabled and does nothing.
TEST_F(TimeControls, StepsBackAndForwardFromTheKeysInTheMainWindow)
{
    press(main, Qt::Key_End);
    std::vector<velunor::Scene> ticks{scene()};
    for (int i = 0; i < 3; ++i) {
        time().turn(150);
        ticks.push_back(scene());
    }
    time().turn(40);
    ASSERT_TRUE(session->stepBackAction().isEnabled());

    press(main, Qt::Key_Comma);
    EXPECT_TRUE(session->playback().paused()) << "running, a step back pauses first";
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Velunor — pozastaveno"));
    EXPECT_TRUE(scene() == ticks[2]);
    press(main, Qt::Key_K, Qt::ShiftModifier);
    EXPECT_TRUE(scene() == ticks[1]);
    press(main, Qt::Key_Comma);
    EXPECT_TRUE(scene() == ticks[0]);
    EXPECT_FALSE(session->stepBackAction().isEnabled()) << "back at the input";
    press(main, Qt::Key_Comma);
    EXPECT_TRUE(scene() == ticks[0]);
    for (int i = 1; i <= 3; ++i) {
        press(main, i % 2 ? Qt::Key_K : Qt::Key_Period);
        EXPECT_TRUE(scene() == ticks[i]) << "forward through the same ticks: " << i;
    }

    press(main, Qt::Key_P);
    ASSERT_FALSE(session->playback().paused());
    velunor::Scene expected = scene();
    press(main, Qt::Key_K);
    expected.fireMainTimers();
    EXPECT_TRUE(session->playback().paused()) << "running, K pauses and steps: no second key";
    EXPECT_TRUE(scene() == expected);

    press(main, Qt::Key_P);
    press(main, Qt::Key_Home);  // an input: nothing before it is kept
    EXPECT_FALSE(session->stepBackAction().isEnabled());
    press(main, Qt::Key_K, Qt::ShiftModifier);
    EXPECT_FALSE(session->playback().paused()) << "a disabled step back does not pause either";
}

// In the detail window: I pauses and runs the close-up to the last tick
// before any sign of the impact, neither the new pair nor the red arrow
// (pressed there, on to the next cycle's); the steps back and forward are
// close-up ticks.
TEST_F(TimeControls, TheJumpAndTheStepsBackInTheDetailWindow)
{
    inDetail([&] {
        time().turn(500);
        press(detail, Qt::Key_I);
        EXPECT_TRUE(session->playback().paused());
        EXPECT_EQ(detail->windowTitle(), QStringLiteral("Detail ‖"));
        ASSERT_FALSE(scene().detail.impactShown());
        velunor::Scene next = scene();
        next.fireDetailTimer();
        EXPECT_TRUE(next.detail.impactShown()) << "the next close-up tick shows the new pair";
        EXPECT_FALSE(next.detail.closeUpWithArrow.Visible());
        next.fireDetailTimer();
        EXPECT_TRUE(next.detail.closeUpWithArrow.Visible()) << "and the one after it the red arrow";

        const int before = session->lesson().ticksBack();
        press(detail, Qt::Key_I);
        EXPECT_EQ(session->lesson().ticksBack() - before, 110) << "pressed there: the next cycle's impact";
        ASSERT_FALSE(scene().detail.impactShown());

        const velunor::Scene atImpact = scene();
        press(detail, Qt::Key_K);
        EXPECT_TRUE(scene().detail.impactShown());
        press(detail, Qt::Key_Comma);
        EXPECT_TRUE(scene() == atImpact);
        press(detail, Qt::Key_K, Qt::ShiftModifier);
        EXPECT_FALSE(scene() == atImpact);
        press(detail, Qt::Key_Period);
        EXPECT_TRUE(scene() == atImpact) << "a step back and forward in the close-up's ticks";
    });
}

// The jump is the close-up's: the main window has no key for it.
TEST_F(TimeControls, IDoesNothingInTheMainWindow)
{
    press(main, Qt::Key_End);
    time().turn(300);
    const velunor::Scene before = scene();
    press(main, Qt::Key_I);
    EXPECT_FALSE(session->playback().paused());
    EXPECT_TRUE(scene() == before);
}

TEST_F(TimeControls, TheContextMenuOffersPauseStepAndSpeedWithTheirKeys)
{
    press(main, Qt::Key_End);
    // A right click on the scroll bar opens the window's menu, not the bar's.
    withContextMenu(main->voltageSelector, [&](QMenu& menu) {
        QAction* pause = entry(menu, QStringLiteral("Pozastavit"));
        ASSERT_NE(pause, nullptr);
        EXPECT_EQ(pause->shortcut(), QKeySequence(Qt::Key_P));
        QAction* step = entry(menu, QStringLiteral("Krok"));
        ASSERT_NE(step, nullptr);
        EXPECT_EQ(step->shortcut(), QKeySequence(Qt::Key_K));
        EXPECT_TRUE(step->isEnabled()) << "running, it pauses and steps";
        QAction* back = entry(menu, QStringLiteral("Krok zpět"));
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->shortcuts(),
                  (QList<QKeySequence>{QKeySequence(Qt::SHIFT | Qt::Key_K), QKeySequence(Qt::Key_Comma)}));
        EXPECT_FALSE(back->isEnabled()) << "no tick since the input to go back to";
        EXPECT_EQ(entry(menu, QStringLiteral("Skok na srážku")), nullptr) << "the jump is the close-up's";
        QAction* speed = entry(menu, QStringLiteral("Rychlost: 1×"));
        ASSERT_NE(speed, nullptr);
        ASSERT_NE(speed->menu(), nullptr);
        QAction* fullScreen = entry(menu, QStringLiteral("Celá obrazovka"));
        ASSERT_NE(fullScreen, nullptr);
        EXPECT_EQ(fullScreen->shortcut(), QKeySequence(Qt::Key_F11));
        EXPECT_FALSE(fullScreen->isChecked());
        QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(pause).center());
    });
    EXPECT_TRUE(session->playback().paused());

    withContextMenu(main->client(), [&](QMenu& menu) {
        ASSERT_NE(entry(menu, QStringLiteral("Pokračovat")), nullptr) << "the entry says what it will do";
        QMenu* speeds = entry(menu, QStringLiteral("Rychlost: 1×"))->menu();
        QAction* quarter = entry(*speeds, QStringLiteral("Čtvrtinová (¼×)"));
        ASSERT_NE(quarter, nullptr);
        EXPECT_TRUE(quarter->isCheckable());
        quarter->trigger();
        menu.close();
    });
    EXPECT_EQ(session->playback().speed(), velunor::Speed::Quarter);
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Velunor — pozastaveno, rychlost ¼×"));

    const velunor::Scene before = scene();
    withContextMenu(main->bandPanel, [&](QMenu& menu) {
        QAction* step = entry(menu, QStringLiteral("Krok"));
        ASSERT_TRUE(step && step->isEnabled());
        QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(step).center());
    });
    velunor::Scene expected = before;
    expected.fireMainTimers();
    EXPECT_TRUE(scene() == expected);

    withContextMenu(main->bandPanel, [&](QMenu& menu) {
        QAction* back = entry(menu, QStringLiteral("Krok zpět"));
        ASSERT_TRUE(back && back->isEnabled());
        QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(back).center());
    });
    EXPECT_TRUE(scene() == before);
}

// The detail window's menu adds the jump, with its key.
TEST_F(TimeControls, TheDetailWindowsMenuOffersTheJump)
{
    inDetail([&] {
        withContextMenu(detail->client(), [&](QMenu& menu) {
            QAction* jump = entry(menu, QStringLiteral("Skok na srážku"));
            ASSERT_NE(jump, nullptr);
            EXPECT_EQ(jump->shortcut(), QKeySequence(Qt::Key_I));
            ASSERT_NE(entry(menu, QStringLiteral("Krok zpět")), nullptr);
            QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(jump).center());
        });
        EXPECT_TRUE(session->playback().paused());
        EXPECT_FALSE(scene().detail.impactShown());
        velunor::Scene next = scene();
        next.fireDetailTimer();
        EXPECT_TRUE(next.detail.impactShown());
    });
}

// The speed's entry says the speed, to the eye and to a screen reader.
TEST_F(TimeControls, TheSpeedsEntryTellsItsValue)
{
    const auto spokenName = [&](QMenu& menu, const QString& name) {
        QAction* speed = entry(menu, name);
        EXPECT_NE(speed, nullptr) << name.toStdString();
        if (!speed)
            return QString();
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&menu);
        for (int i = 0; list && i < list->childCount(); ++i)
            if (list->child(i)->object() == speed)
                return list->child(i)->text(QAccessible::Name);
        ADD_FAILURE() << "no accessible entry";
        return QString();
    };
    for (const char* name : {"Rychlost: 1×", "Rychlost: ½×", "Rychlost: ¼×", "Rychlost: 1×"}) {
        withContextMenu(main->client(), [&](QMenu& menu) {
            EXPECT_EQ(spokenName(menu, QString::fromUtf8(name)), QString::fromUtf8(name));
        });
        session->apply({velunor::Action::CycleSpeed});
    }
}

TEST_F(TimeControls, TheMainWindowsMenuPutsItInFullScreenAndBack)
{
    for (bool expected : {true, false}) {
        withContextMenu(main->client(), [&](QMenu& menu) {
            QAction* fullScreen = entry(menu, QStringLiteral("Celá obrazovka"));
            ASSERT_NE(fullScreen, nullptr);
            QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(fullScreen).center());
        });
        EXPECT_EQ(main->fullScreen(), expected);
        EXPECT_EQ(main->fullScreenAction()->isChecked(), expected);
    }
}

// A long gap in which the event loop could not run (a busy or suspended
// machine), then one wake-up: the desktop's session runs one round of ticks,
// not a burst of the missed ones, and its timers go on in their rhythm. A
// wake-up that comes late by no more than the shortest interval, in real time
// at the speed, is no stall: every tick due runs. Time is turned by hand.
TEST(DesktopTime, AStallIsOneRoundOfTicksNotABurst)
{
    struct Case {
        const char* what;
        bool detail;    // the close-up (50 ms) open at 9 V
        int slower;     // the speed cycled so often: ½×, ¼×
        int gap;        // real milliseconds without the event loop
        int mainTicks;  // in the round
        int detailTicks;
        int nextIn;  // real milliseconds from the wake-up to the next tick
    };
    // 9 V set at 0 ms, the clock turned to 100 ms, then the gap: woken at
    // 100 ms and the gap.
    // clang-format off
    const Case cases[] = {
        // The avalanche's tick due at 150 ms runs; the next of its rhythm
        // falls at 10,200 ms.
        {"9 V", false, 0, 10'007, 1, 0, 93},
        // At ½× the tick due at 300 ms runs; the scene is then at 5,053 ms
        // (and a half), its next tick at 5,100.
        {"9 V at ½×", false, 1, 10'007, 1, 0, 93},
        // At ½× a wake-up up to 300 ms after the tick due at 300 ms runs
        // every tick due; one later is a stall.
        {"9 V at ½×, just under", false, 1, 499, 1, 0, 1},
        {"9 V at ½×, just at", false, 1, 500, 2, 0, 300},
        {"9 V at ½×, just over", false, 1, 501, 1, 0, 299},
        // At ¼× the tick is due at 600 ms, and the bound lies 600 ms later.
        {"9 V at ¼×, just under", false, 2, 1'099, 1, 0, 1},
        {"9 V at ¼×, just at", false, 2, 1'100, 2, 0, 600},
        {"9 V at ¼×, just over", false, 2, 1'101, 1, 0, 599},
        {"9 V at ¼×", false, 2, 10'007, 1, 0, 93},
        // The close-up ticked at 50 and 100 ms; both windows' ticks at 150
        // are the round, and the close-up's next falls at 10,150 ms.
        {"9 V with Detail", true, 0, 10'007, 1, 1, 43},
        // At ¼× the close-up's tick due at 200 ms runs alone.
        {"9 V with Detail at ¼×", true, 2, 10'007, 0, 1, 93},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        velunor::desktop::Session session(std::make_unique<velunor::controls::HandTurnedTime>());
        auto& time = static_cast<velunor::controls::HandTurnedTime&>(session.time());
        for (int i = 0; i < c.slower; ++i)
            session.apply({velunor::Action::CycleSpeed});
        session.apply(velunor::Command::setPosition(3));
        if (c.detail)
            session.apply({velunor::Action::OpenDetail});
        time.turn(100);
        velunor::Scene expected = session.scene();
        time.stall(c.gap);
        for (int i = 0; i < c.mainTicks; ++i)
            expected.fireMainTimers();
        for (int i = 0; i < c.detailTicks; ++i)
            expected.fireDetailTimer();
        EXPECT_TRUE(session.scene() == expected) << "every tick due, and no burst";
        ASSERT_TRUE(time.wakeAt().has_value());
        EXPECT_EQ(*time.wakeAt() - time.now(), c.nextIn);
        time.turn(c.nextIn - 1);
        EXPECT_TRUE(session.scene() == expected);
        time.turn(1);
        EXPECT_FALSE(session.scene() == expected) << "the timers run on";
        if (c.detail)
            session.apply({velunor::Action::CloseDetail});
    }
}

// Driving the program without the keys changes nothing: it starts running at
// normal speed, its title as ever.
TEST_F(TimeControls, TheProgramStartsRunningAtNormalSpeed)
{
    EXPECT_FALSE(session->playback().paused());
    EXPECT_EQ(session->playback().speed(), velunor::Speed::Normal);
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Velunor"));
    EXPECT_EQ(detail->windowTitle(), QStringLiteral("Detail"));
}

}  // namespace
