// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
// The voltage scroll bar and "Detail" on the desktop: Qt's keys, mouse and
// focus reach the scene, each change of the position once.
#include <gtest/gtest.h>

#include "app/session.h"
#include "support/scroll_bar_part.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <memory>
#include <vector>

using testing_support::scrollBarPart;

namespace {

// The program's session on a clock that moves only when the test turns it;
// every position the scene takes from the scroll bar is recorded.
class ScrollBarInput : public ::testing::Test {
protected:
    // Wraps the selector's OnChange so the original handler still runs, and a position is recorded
    // only when the scene after the call differs from the scene before it. A handler call that
    // leaves the scene as it was records nothing.
    void SetUp() override
    {
        // The old handler is copied out before the member is replaced. If the lambda called the
        // member instead, it would call itself.
        const std::function<void()> change = form.voltageSelector->OnChange;
        form.voltageSelector->OnChange = [this, change] {
            const velunor::Scene before = session.scene();
            change();
            if (!(session.scene() == before))
                changes.push_back(session.scene().main.voltageSelector.Position());
        };
    }

    const velunor::MainWindow& scene() const { return session.scene().main; }

    // Members are initialised in declaration order. `form` binds to the window of `session`, so
    // `session` must stay declared first.
    velunor::desktop::Session session{std::make_unique<velunor::controls::HandTurnedTime>()};
    velunor::desktop::MainWindowView& form = session.mainWindow();
    std::vector<int> changes;
};

// Keys with the scroll bar focused: the step after each key, and whether the
// scene changed.
struct KeyCase {
    // Scroll bar steps run 0 to 3; `to` is the step expected after pressing `key` at step `from`.
    int from;
    Qt::Key key;
    int to;
};

// clang-format off
const KeyCase KeyCases[] = {
    {0, Qt::Key_Left, 0},   {3, Qt::Key_Right, 3}, {0, Qt::Key_Home, 0},   {3, Qt::Key_End, 3},
    {0, Qt::Key_End, 3},    {3, Qt::Key_Home, 0},  {1, Qt::Key_Left, 0},   {1, Qt::Key_Right, 2},
    {1, Qt::Key_Up, 0},     {1, Qt::Key_Down, 2},  {2, Qt::Key_PageUp, 1}, {2, Qt::Key_PageDown, 3},
    {0, Qt::Key_Up, 0},     {3, Qt::Key_Down, 3},  {0, Qt::Key_PageUp, 0}, {3, Qt::Key_PageDown, 3},
};
// clang-format on

TEST_F(ScrollBarInput, KeysReachTheSceneOnceAndOnlyWhenThePositionChanges)
{
    for (const KeyCase& c : KeyCases) {
        SCOPED_TRACE(testing::Message() << c.from << " key " << QKeySequence(c.key).toString().toStdString());
        // Any change recorded while setting the starting step is dropped by the clear that
        // follows, so only the key's effect is checked.
        form.voltageSelector->setPosition(c.from);
        changes.clear();
        QTest::keyClick(form.voltageSelector, c.key);
        EXPECT_EQ(scene().voltageSelector.Position(), c.to);
        EXPECT_EQ(form.voltageSelector->Position(), c.to);
        // A key that moves the thumb must reach the scene exactly once: {1, Right, 2} expects {2},
        // while {0, Left, 0} expects nothing.
        EXPECT_EQ(changes, c.to == c.from ? std::vector<int>{} : std::vector<int>{c.to});
        // The widget's read-out must show the same text as the scene's read-out.
        EXPECT_EQ(form.voltageReadout->Caption(), QString::fromStdString(scene().voltageReadout.Caption()));
    }
}

class ShownScrollBarInput : public ScrollBarInput {
protected:
    void SetUp() override
    {
        // The base SetUp runs first, so the handler is wrapped before the window is shown and
        // gains focus.
        ScrollBarInput::SetUp();
        form.show();
        // A fatal failure here stops the test body from running on a window that was never
        // exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }

    QRect part(QStyle::SubControl control) const { return scrollBarPart(*form.voltageSelector, control); }
};

TEST_F(ShownScrollBarInput, TheScrollBarHasTheFocusAndDetailIsGreyed)
{
    EXPECT_TRUE(form.voltageSelector->hasFocus());
    EXPECT_FALSE(form.detailButton->isEnabled());
}

TEST_F(ShownScrollBarInput, DraggingTheThumbChangesTheSceneAtEveryStepOnTheWay)
{
    const QRect thumb = part(QStyle::SC_ScrollBarSlider);
    const QRect groove = part(QStyle::SC_ScrollBarGroove);
    // The thumb is dragged right in 3-pixel moves, from its centre to 10 pixels past the groove's
    // end. Each move is sent as a raw event with the left button held.
    QPoint at = thumb.center();
    QTest::mousePress(form.voltageSelector, Qt::LeftButton, {}, at);
    while (at.x() < groove.right() + 10) {
        at.rx() += 3;
        QMouseEvent move(QEvent::MouseMove, at, form.voltageSelector->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(form.voltageSelector, &move);
    }
    // From step 0 to step 3, each step in between reaches the scene once, before the button is
    // released.
    EXPECT_EQ(changes, (std::vector<int>{1, 2, 3})) << "each intermediate step once, while dragging";
    EXPECT_TRUE(scene().avalancheTimer.Enabled());
    EXPECT_TRUE(form.detailButton->isEnabled());
    QTest::mouseRelease(form.voltageSelector, Qt::LeftButton, {}, at);
    // Releasing the button must add no further change.
    EXPECT_EQ(changes.size(), 3u);
}

TEST_F(ShownScrollBarInput, ClicksOnTheArrowsAndTheTrackMoveByOne)
{
    // Starting at step 0, a click on the add arrow gives 1, on the track gives 2 and on the sub
    // arrow gives 1 again.
    QTest::mouseClick(form.voltageSelector, Qt::LeftButton, {}, part(QStyle::SC_ScrollBarAddLine).center());
    EXPECT_EQ(scene().voltageSelector.Position(), 1);
    QTest::mouseClick(form.voltageSelector, Qt::LeftButton, {}, part(QStyle::SC_ScrollBarAddPage).center());
    EXPECT_EQ(scene().voltageSelector.Position(), 2);
    QTest::mouseClick(form.voltageSelector, Qt::LeftButton, {}, part(QStyle::SC_ScrollBarSubLine).center());
    EXPECT_EQ(scene().voltageSelector.Position(), 1);
    EXPECT_EQ(changes, (std::vector<int>{1, 2, 1}));
    // Step 1 reads 3 V.
    EXPECT_EQ(form.voltageReadout->Caption(), QString::fromUtf8("Napětí: 3V"));
}

TEST_F(ShownScrollBarInput, DetailIsReachedWithTabOnlyAtNineVolts)
{
    // While Detail is greyed, Tab leaves the focus on the scroll bar. End then moves it to step 3,
    // which enables Detail, and the next Tab goes to the widget that holds the focus.
    QTest::keyClick(form.voltageSelector, Qt::Key_Tab);
    EXPECT_TRUE(form.voltageSelector->hasFocus()) << "a greyed button takes no focus";
    QTest::keyClick(form.voltageSelector, Qt::Key_End);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(form.detailButton->hasFocus());
}

}  // namespace
