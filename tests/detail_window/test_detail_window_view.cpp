// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
// The detail window on the desktop: shown modally from "Detail", closed
// through its window, with the main window's timers going on behind it.
#include <gtest/gtest.h>

#include "app/session.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// The program's session on a clock that moves only when the test turns it:
// nothing ticks while events are delivered, however long that takes.
class DetailWindowView : public ::testing::Test {
protected:
    void turn(velunor::controls::TimeSource::Milliseconds span)
    {
        static_cast<velunor::controls::HandTurnedTime&>(session.time()).turn(span);
    }
    const velunor::Scene& scene() const { return session.scene(); }

    velunor::desktop::Session session{std::make_unique<velunor::controls::HandTurnedTime>()};
    velunor::desktop::MainWindowView& main = session.mainWindow();
    velunor::desktop::DetailWindowView& detail = session.detailWindow();
};

TEST_F(DetailWindowView, StartsHiddenWithItsClientAreaTheLayout)
{
    EXPECT_TRUE(detail.isHidden());
    EXPECT_EQ(detail.windowTitle(), "Detail");
    EXPECT_EQ(detail.client()->size(), QSize(129, 337));
    EXPECT_EQ(detail.renderClient().size(), QSize(129, 337));
}

// A dialog of fixed size with a title, a minimise and a close box: the
// flags ask the window manager for no maximise or full-screen box, as soon
// as the window exists (the session makes it the main window's dialog).
TEST(DetailWindowFlags, ADialogOfFixedSizeWithoutAMaximiseBox)
{
    velunor::desktop::DetailWindowView alone;
    velunor::desktop::Session session{std::make_unique<velunor::controls::HandTurnedTime>()};
    for (QWidget* window : {static_cast<QWidget*>(&alone), static_cast<QWidget*>(&session.detailWindow())}) {
        const Qt::WindowFlags flags = window->windowFlags();
        EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
        EXPECT_TRUE(flags & Qt::CustomizeWindowHint) << "the boxes are the ones asked for";
        EXPECT_TRUE(flags & Qt::WindowTitleHint);
        EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
        EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
        EXPECT_FALSE(flags & Qt::WindowFullscreenButtonHint);
        EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "fixed size";
    }
    EXPECT_EQ(session.detailWindow().parentWidget(), &session.mainWindow());
}

// The main window opens the detail window modally; its own timers go on.
// Inside the modal loop the test turns the clock, counting the ticks.
TEST_F(DetailWindowView, TheAvalancheGoesOnBehindTheModalWindow)
{
    main.show();
    QTest::keyClick(main.voltageSelector, Qt::Key_End);
    ASSERT_TRUE(main.detailButton->isEnabled());

    bool ranModally = false;
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(detail.isVisible());
        EXPECT_TRUE(detail.isModal());
        EXPECT_EQ(QApplication::activeModalWidget(), &detail);
        EXPECT_EQ(scene().detail.primaryElectron.Left(), 60) << "shown afresh";
        const int phase = scene().main.dashPhase;
        for (int mainTick = 1; mainTick <= 6; ++mainTick) {
            turn(150);
            EXPECT_EQ(scene().main.dashPhase, (phase + mainTick) % 8) << "one avalanche tick each 150 ms";
            EXPECT_EQ(scene().detail.primaryElectron.Left(), 60 + 3 * mainTick) << "three close-up ticks each 150 ms";
        }
        // The main window takes no input meanwhile.
        QTest::keyClick(main.voltageSelector, Qt::Key_Home);
        EXPECT_EQ(scene().main.voltageSelector.Position(), 3);
        ranModally = true;
        detail.close();
    });
    QTest::mouseClick(main.detailButton, Qt::LeftButton);  // returns when the detail window closes
    EXPECT_TRUE(ranModally);
    EXPECT_TRUE(detail.isHidden());
    EXPECT_FALSE(scene().detail.shown);
    EXPECT_FALSE(scene().detail.closeUpTimer.Enabled());

    const velunor::DetailWindow closed = scene().detail;
    turn(1000);
    EXPECT_TRUE(scene().detail == closed) << "no close-up ticks once closed";
    QTest::keyClick(main.voltageSelector, Qt::Key_Home);
    EXPECT_EQ(scene().main.voltageSelector.Position(), 0) << "input again once closed";
}

TEST_F(DetailWindowView, ADisabledButtonOpensNothing)
{
    main.show();
    QTest::mouseClick(main.detailButton, Qt::LeftButton);
    EXPECT_TRUE(detail.isHidden());
    EXPECT_FALSE(scene().detail.shown);
}

TEST_F(DetailWindowView, MinimisingDoesNotStopTheTimer)
{
    main.show();
    QTest::keyClick(main.voltageSelector, Qt::Key_End);
    session.apply({velunor::Action::OpenDetail});  // shown modally; the test runs no modal loop
    ASSERT_TRUE(detail.isVisible());
    turn(250);
    detail.showMinimized();
    QApplication::processEvents();
    EXPECT_TRUE(scene().detail.closeUpTimer.Enabled());
    turn(50);
    detail.showNormal();
    QApplication::processEvents();
    EXPECT_EQ(scene().detail.primaryElectron.Left(), 66) << "restoring is no new showing";
    detail.close();
    EXPECT_FALSE(scene().detail.shown);
}

}  // namespace
