// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
// The program without a mouse: the scroll bar has the focus from the start,
// Tab reaches "Detail" once it can be used, Space or Enter opens the detail
// window, and the desktop's close request (the frame's close box, Alt+F4)
// closes it again. Keys go in through the window, as the desktop delivers
// them, not straight to a control.
#include <gtest/gtest.h>

#include "windows_fixture.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <optional>

namespace {

// Runs `checks` from the event loop once the window has been shown, that is
// from within its modal loop when it is shown modally. (A check queued
// before the key press would run too early: the key is pressed and released
// with the event loop running in between, and the button fires on release.)
class WhenShown : public QObject {
public:
    WhenShown(QWidget* window, std::function<void()> checks) : checks_(std::move(checks))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show && !queued_) {
            queued_ = true;
            QTimer::singleShot(0, this, checks_);
        }
        return false;
    }

private:
    std::function<void()> checks_;
    bool queued_ = false;
};

class Keyboard : public ActiveWindowsTest {
protected:
    void press(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(window->windowHandle(), key, modifiers);
    }

    QWidget* focus() const { return QApplication::focusWidget(); }
};

TEST_F(Keyboard, TheScrollBarHasTheFocusAndKeepsItWhileDetailIsDisabled)
{
    EXPECT_EQ(focus(), main->voltageSelector);
    press(main, Qt::Key_Tab);
    EXPECT_EQ(focus(), main->voltageSelector);
    press(main, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focus(), main->voltageSelector);

    press(main, Qt::Key_Right);
    EXPECT_EQ(main->voltageSelector->Position(), 1);
    press(main, Qt::Key_Tab);
    EXPECT_EQ(focus(), main->voltageSelector);
}

TEST_F(Keyboard, TabMovesBetweenTheScrollBarAndDetailAt9V)
{
    press(main, Qt::Key_End);
    ASSERT_EQ(main->voltageSelector->Position(), 3);
    ASSERT_TRUE(main->detailButton->Enabled());

    press(main, Qt::Key_Tab);
    EXPECT_EQ(focus(), main->detailButton);
    press(main, Qt::Key_Tab);
    EXPECT_EQ(focus(), main->voltageSelector);
    press(main, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focus(), main->detailButton);

    // Leaving 9 V disables "Detail"; the focus is never left on it.
    press(main, Qt::Key_Tab);
    press(main, Qt::Key_Home);
    EXPECT_EQ(focus(), main->voltageSelector);
    EXPECT_FALSE(main->detailButton->Enabled());
}

// Space and Enter on the focused button open the detail window modally; the
// close request that the desktop sends for its frame's close box or its
// close shortcut closes it, and the main window takes the keyboard again.
TEST_F(Keyboard, DetailOpensFromTheKeyboardAndClosesByTheDesktopsCloseRequest)
{
    struct Opener {
        Qt::Key key;
        const char* name;
    };
    for (const Opener& opener : {Opener{Qt::Key_Space, "Space"}, Opener{Qt::Key_Return, "Return"},
                                 Opener{Qt::Key_Enter, "Enter on the keypad"}}) {
        SCOPED_TRACE(opener.name);
        press(main, Qt::Key_End);
        press(main, Qt::Key_Tab);
        ASSERT_EQ(focus(), main->detailButton);

        bool opened = false;
        bool modal = false;
        int positionDuringDetail = -1;
        bool closedByRequest = false;
        bool detailTimerStopped = false;
        // ShowModal returns only when the window hides.
        WhenShown whenShown(detail, [&] {
            opened = detail->isVisible() && scene().detail.closeUpTimer.Enabled();
            modal = QApplication::activeModalWidget() == detail;
            press(main, Qt::Key_Home);  // the main window takes no input meanwhile
            positionDuringDetail = main->voltageSelector->Position();
            detail->windowHandle()->close();  // what the window manager asks for
            closedByRequest = detail->isHidden();
            detailTimerStopped = !scene().detail.closeUpTimer.Enabled();
            if (!closedByRequest)
                detail->hide();  // end the modal loop all the same
        });
        press(main, opener.key);

        EXPECT_TRUE(opened);
        EXPECT_TRUE(modal);
        EXPECT_EQ(positionDuringDetail, 3);
        EXPECT_TRUE(closedByRequest);
        EXPECT_TRUE(detailTimerStopped);
        EXPECT_TRUE(main->isVisible());

        // The window manager then activates the main window again (Qt's
        // offscreen platform has none, so the test does it), and the
        // keyboard goes on where it left off.
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main));
        EXPECT_EQ(focus(), main->detailButton);
        press(main, Qt::Key_Tab);
        press(main, Qt::Key_Home);
        EXPECT_EQ(main->voltageSelector->Position(), 0);
        EXPECT_EQ(focus(), main->voltageSelector);
    }
}

// The detail window belongs to the main window: a dialog whose transient
// parent is the main window (so the desktop keeps it with that window and
// above it), modal, with a minimise box and no maximise box. Minimised, it
// goes on animating.
TEST_F(Keyboard, DetailIsTheMainWindowsModalTransientAndAnimatesWhileMinimised)
{
    press(main, Qt::Key_End);
    press(main, Qt::Key_Tab);
    ASSERT_EQ(focus(), main->detailButton);

    QWindow* transientParent = nullptr;
    Qt::WindowFlags flags;
    bool modal = false;
    int leftBefore = 0;
    int leftAfter = 0;
    bool timerRunning = false;
    WhenShown whenShown(detail, [&] {
        transientParent = detail->windowHandle()->transientParent();
        flags = detail->windowFlags();
        modal = QApplication::activeModalWidget() == detail;
        detail->showMinimized();
        leftBefore = scene().detail.primaryElectron.Left();
        time().turn(300);  // six ticks of the detail window's timer
        leftAfter = scene().detail.primaryElectron.Left();
        timerRunning = scene().detail.closeUpTimer.Enabled();
        detail->showNormal();
        detail->windowHandle()->close();
    });
    press(main, Qt::Key_Space);

    EXPECT_EQ(transientParent, main->windowHandle());
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(modal);
    EXPECT_TRUE(timerRunning);
    EXPECT_GT(leftAfter, leftBefore);
    EXPECT_TRUE(detail->isHidden());
}

}  // namespace
