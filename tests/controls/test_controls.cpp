// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
// The desktop's controls apart from the program's windows: the client area
// that shows the core's pixels, labels, the scroll bar, modal forms and the
// clocks the program's timers run on.
#include <gtest/gtest.h>

#include "controls/composed_area.h"
#include "controls/form.h"
#include "controls/label.h"
#include "controls/scroll_bar.h"
#include "controls/time_source.h"
#include "support/qimage_pixels.h"

#include <QApplication>
#include <QTimer>

using testing_support::rgb;

namespace {

// A composed area shows the client area's pixels that lie under it: its own
// pixel (x, y) is the image's (x, y) moved by its origin.
TEST(ComposedArea, ShowsTheImageFromItsOrigin)
{
    velunor::Image image(20, 10, velunor::rgb(0, 0, 128));
    image.setPixel(7, 3, velunor::rgb(255, 0, 0));
    velunor::controls::ComposedArea area(image);
    area.setOrigin({5, 2});
    area.resize(8, 6);
    const QImage shown = area.grab().toImage();
    EXPECT_EQ(rgb(shown, 2, 1), 0xff0000u);
    EXPECT_EQ(rgb(shown, 0, 0), 0x000080u);
    EXPECT_EQ(rgb(shown, 7, 5), 0x000080u);
}

TEST(Label, GrowsToTheRightWithItsCaption)
{
    QWidget parent;
    auto* label = new velunor::controls::Label(&parent);
    label->move(3, 4);
    label->setCaption(QStringLiteral("ab"));
    const QRect before = label->geometry();
    label->setCaption(QStringLiteral("abcdef"));
    EXPECT_EQ(label->geometry().topLeft(), before.topLeft());
    EXPECT_GT(label->width(), before.width());
    EXPECT_EQ(label->height(), before.height());
}

TEST(ScrollBar, OneChangeEventPerRealChange)
{
    velunor::controls::ScrollBar bar(nullptr);
    bar.setMax(3);
    std::vector<int> changes;
    bar.OnChange = [&] { changes.push_back(bar.Position()); };
    bar.setPosition(2);
    bar.setPosition(2);
    bar.setPosition(7);   // clamped to 3
    bar.setPosition(-1);  // clamped to 0
    EXPECT_EQ(changes, (std::vector<int>{2, 3, 0}));
}

TEST(Form, AModalFormReturnsWhenClosedAndTellsItsCloseHandlerOnce)
{
    const velunor::Image pixels(10, 10);
    velunor::controls::Form dialog(pixels);
    int closed = 0;
    dialog.OnClose = [&] { ++closed; };
    dialog.beginModal();
    EXPECT_EQ(QApplication::activeModalWidget(), &dialog);
    // The close request comes while the form waits, as a click on the close
    // box would.
    QTimer::singleShot(0, &dialog, [&] { dialog.close(); });
    dialog.waitUntilHidden();
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(dialog.isHidden());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(HandTurnedTime, WakesOnlyWhenTurnedPastTheWakeUp)
{
    velunor::controls::HandTurnedTime time;
    std::vector<velunor::controls::TimeSource::Milliseconds> woken;
    time.wake = [&] {
        woken.push_back(time.now());
        time.wakeIn(50);  // as a timer that keeps running asks again
    };
    time.wakeIn(150);
    time.turn(149);
    EXPECT_TRUE(woken.empty());
    time.turn(1);
    time.turn(120);
    EXPECT_EQ(woken, (std::vector<velunor::controls::TimeSource::Milliseconds>{150, 200, 250}));
    time.wakeIn(std::nullopt);
    time.turn(1000);
    EXPECT_EQ(woken.size(), 3u) << "no wake-up asked for, none comes";
}

}  // namespace
