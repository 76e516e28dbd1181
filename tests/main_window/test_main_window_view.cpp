// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
// The main window on the desktop: its client area, scrolling, and what it
// puts on the screen, read back from the real painting.
#include <gtest/gtest.h>

#include "app/session.h"
#include "core/support/scene_legs.h"
#include "support/qimage_pixels.h"

#include <QApplication>
#include <QScrollBar>

#include <memory>

using testing_support::allPixels;
using testing_support::onScreen;
using testing_support::rgb;
using namespace testing_support::colours;

namespace {

// The program's session on a clock that moves only when the test turns it.
class MainWindowView : public ::testing::Test {
protected:
    velunor::desktop::Session session{std::make_unique<velunor::controls::HandTurnedTime>()};
    velunor::desktop::MainWindowView& form = session.mainWindow();

    void turn(velunor::controls::TimeSource::Milliseconds span)
    {
        static_cast<velunor::controls::HandTurnedTime&>(session.time()).turn(span);
    }
};

TEST_F(MainWindowView, TheClientAreaIsTheLayout)
{
    EXPECT_EQ(form.client()->size(), QSize(816, 498));
    EXPECT_EQ(form.renderClient().size(), QSize(816, 498));
    EXPECT_EQ(form.windowTitle(), "Velunor");
}

TEST_F(MainWindowView, ASmallerWindowScrollsAndMovesNothing)
{
    form.show();
    form.resize(600, 400);
    QApplication::processEvents();
    EXPECT_TRUE(form.horizontalScrollBar()->isVisible());
    EXPECT_TRUE(form.verticalScrollBar()->isVisible());
    EXPECT_EQ(form.client()->size(), QSize(816, 498));
    EXPECT_EQ(form.controlPanel->geometry(), QRect(0, 377, 185, 121));

    form.resize(1000, 700);
    QApplication::processEvents();
    EXPECT_FALSE(form.horizontalScrollBar()->isVisible());
    EXPECT_FALSE(form.verticalScrollBar()->isVisible());
    EXPECT_EQ(form.client()->size(), QSize(816, 498));
    EXPECT_EQ(form.client()->pos(), QPoint(0, 0));
}

TEST_F(MainWindowView, RepaintingWhatMovedShowsWhatAFreshPaintingShows)
{
    // Each tick repaints only what it changed, on top of what the screen
    // already holds; after any run of ticks that must add up to the whole
    // window painted afresh. Every tick is painted before the next.
    form.show();
    const auto paintedTicks = [&](int count) {
        for (int i = 0; i < count; ++i) {
            turn(150);
            QApplication::processEvents();
        }
    };
    const auto expectScreenIsFresh = [&](const char* when) {
        const QImage shown = onScreen(form);
        const QImage fresh = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_TRUE(shown == fresh) << when;
    };
    int flowPhase = 0;
    for (const testing_support::SceneLeg& leg : testing_support::SceneLegs) {
        form.voltageSelector->setPosition(leg.step);
        ASSERT_EQ(session.scene().main.voltageSelector.Position(), leg.step);
        paintedTicks(leg.ticks);
        if (leg.step == 3)
            flowPhase = (flowPhase + leg.ticks) % 8;
        EXPECT_EQ(session.scene().main.dashPhase, flowPhase) << "one tick for each 150 ms turned";
        expectScreenIsFresh(leg.when);
    }
}

// Outside the windowed controls the client area shows the core's painting
// of the window, pixel for pixel.
TEST_F(MainWindowView, TheClientAreaShowsTheComposedPicturesAndPanels)
{
    for (int step : {0, 3}) {
        SCOPED_TRACE(testing::Message() << "step " << step);
        form.voltageSelector->setPosition(step);
        turn(450);
        const QImage shown = form.renderClient();
        const velunor::Image& composed = form.composed().image();
        QRegion widgets;
        for (QWidget* control : std::initializer_list<QWidget*>{form.voltageReadout, form.letterP, form.letterN,
                                                                form.voltageSelector, form.detailButton})
            widgets += QRect(control->mapTo(form.client(), QPoint(0, 0)), control->size());
        int differing = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (!widgets.contains(QPoint(x, y)) && rgb(shown, x, y) != (composed.pixel(x, y) & 0xffffffu))
                    ++differing;
        EXPECT_EQ(differing, 0);
    }
}

TEST_F(MainWindowView, TheControlPanelIsSkyBlueWithTheDesktopsBevel)
{
    const QImage image = form.renderClient();
    const QRgb light = QApplication::palette().color(QPalette::Light).rgb() & 0xffffff;
    const QRgb dark = QApplication::palette().color(QPalette::Dark).rgb() & 0xffffff;
    EXPECT_TRUE(allPixels(image, 0, 2, 420, 420, light));
    EXPECT_TRUE(allPixels(image, 182, 184, 420, 420, dark));
    EXPECT_TRUE(allPixels(image, 90, 90, 377, 379, light));
    EXPECT_TRUE(allPixels(image, 90, 90, 495, 497, dark));
    EXPECT_TRUE(allPixels(image, 3, 20, 380, 389, SkyBlue));
    EXPECT_TRUE(allPixels(image, 3, 30, 470, 494, SkyBlue));
}

// The read-out is drawn by the desktop: it changes with the step, on the
// panel's sky blue.
TEST_F(MainWindowView, TheReadOutShowsTheVoltage)
{
    const QRect readOut(form.voltageReadout->mapTo(form.client(), QPoint(0, 0)), form.voltageReadout->size());
    ASSERT_TRUE(QRect(0, 377, 185, 121).contains(readOut));
    const QImage atZero = form.renderClient().copy(readOut);
    EXPECT_EQ(form.voltageReadout->Caption(), QString::fromUtf8("Napětí: 0V"));
    form.voltageSelector->setPosition(3);
    EXPECT_EQ(form.voltageReadout->Caption(), QString::fromUtf8("Napětí: 9V"));
    const QRect readOutAtNine(form.voltageReadout->mapTo(form.client(), QPoint(0, 0)), form.voltageReadout->size());
    const QImage atNine = form.renderClient().copy(readOutAtNine);
    EXPECT_NE(atZero, atNine);
    int dark = 0;
    for (const QImage& image : {atZero, atNine})
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb colour = rgb(image, x, y);
                dark += qGray(colour) < 100;
            }
    EXPECT_GT(dark, 2 * 20) << "the caption is drawn";
    EXPECT_EQ(rgb(atNine, 0, 0), SkyBlue) << "on the panel's colour";
}

}  // namespace
