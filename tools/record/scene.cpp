// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "record/scene.h"

#include "app/application.h"
#include "controls/queued_events.h"
#include "controls/surface.h"
#include "detail_window/detail_window.h"
#include "main_window/main_window.h"


#include <algorithm>
#include <stdexcept>

namespace record {
namespace {

// Each window's timer, whose interval is how long a frame stays.
int intervalOf(controls::Timer* TForm1::*timer)
{
    return controls::propertiesOf(TForm1::description(), timer).interval;
}
int intervalOf(controls::Timer* TForm2::*timer)
{
    return controls::propertiesOf(TForm2::description(), timer).interval;
}

constexpr int DetailCycleTicks = 110;

// The primary electron's Left when it comes in again at the left: the tick
// that starts each cycle of the close-up.
constexpr int DetailCycleStartLeft = 55;

// Paints the client area with the widgets' own painting code, as the window
// would show it.
QImage paintClient(QWidget* client, QSize size)
{
    // Deliver what the handlers posted and the platform queued (the window's
    // activation, which shows the focus), but run no timers.
    controls::deliverQueuedEvents();
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    client->render(&image, QPoint(), QRegion(QRect(QPoint(), size)));
    return image;
}

}  // namespace

Take mainWindowTake(int milliseconds)
{
    // Timer1 (3 V and 6 V) and Timer3 (9 V) keep the same rhythm.
    const int tick = intervalOf(&TForm1::Timer3);
    const int frames = std::max(1, (milliseconds + tick / 2) / tick);
    return {controls::layoutSize(TForm1::description()), frames, tick / 10};
}

Take detailTake()
{
    return {controls::layoutSize(TForm2::description()), DetailCycleTicks, intervalOf(&TForm2::Timer1) / 10};
}

void playMainWindow(int step, const Take& take, const FrameSink& sink)
{
    velunor::Windows windows = velunor::createWindows();
    windows.form1->show();
    // As the thumb dragged to the step: one change, through OnChange.
    windows.form1->ScrollBar1->setPosition(step);

    QWidget* client = windows.form1->client();
    sink(paintClient(client, take.size));
    for (int frame = 1; frame < take.frames; ++frame) {
        for (controls::Timer* timer : {windows.form1->Timer1, windows.form1->Timer3})
            if (timer->Enabled())
                timer->fire();
        sink(paintClient(client, take.size));
    }
}

void playDetailCycle(const Take& take, const FrameSink& sink)
{
    velunor::Windows windows = velunor::createWindows();
    windows.form1->show();
    windows.form1->ScrollBar1->setPosition(3);
    // What "Detail" does, without waiting for the window to close.
    windows.form2->beginModal();

    // The first showing starts in the middle of a cycle, with no pair yet;
    // from the first time the primary electron comes in again at the left
    // every cycle is the same, so the take starts there and loops seamlessly.
    controls::Timer* timer = windows.form2->Timer1;
    if (!timer->Enabled())
        throw std::logic_error("the detail window's timer does not run");
    for (int tick = 0;; ++tick) {
        if (tick > 2 * DetailCycleTicks)
            throw std::logic_error("the close-up never starts a new cycle");
        timer->fire();
        if (windows.form2->Image1->Left() == DetailCycleStartLeft)
            break;
    }

    QWidget* client = windows.form2->client();
    sink(paintClient(client, take.size));
    for (int frame = 1; frame < take.frames; ++frame) {
        timer->fire();
        sink(paintClient(client, take.size));
    }
}

}  // namespace record
