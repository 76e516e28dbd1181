// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "record/recorded_scene.h"

#include "app/session.h"
#include "controls/queued_events.h"
#include "core/texts/lesson_texts.h"

#include <algorithm>
#include <stdexcept>

namespace velunor::record {
namespace {

using velunor::DetailWindow;
using velunor::MainWindow;

// Each window's timer, whose interval is how long a frame stays.
int intervalOf(velunor::Timer MainWindow::*timer)
{
    return velunor::propertiesOf(MainWindow::description(), timer).interval;
}
int intervalOf(velunor::Timer DetailWindow::*timer)
{
    return velunor::propertiesOf(DetailWindow::description(), timer).interval;
}

QSize sizeOf(velunor::Size size)
{
    return {size.width, size.height};
}

constexpr int DetailCycleTicks = 110;

// The primary electron's Left when it comes in again at the left: the tick
// that starts each cycle of the close-up.
constexpr int DetailCycleStartLeft = 55;

// The client area as the window shows it.
QImage paintClient(const velunor::controls::Form& window)
{
    // Deliver what the handlers posted and the platform queued (the window's
    // activation, which shows the focus), but run no timers.
    velunor::controls::deliverQueuedEvents();
    return window.renderClient();
}

}  // namespace

Take mainWindowTake(int milliseconds, bool labels)
{
    // The drift (3 V and 6 V) and the avalanche (9 V) keep the same rhythm.
    const int tick = intervalOf(&MainWindow::avalancheTimer);
    const int frames = std::max(1, (milliseconds + tick / 2) / tick);
    return {sizeOf(velunor::mainWindowSize(labels)), frames, tick / 10};
}

Take detailTake()
{
    return {sizeOf(velunor::layoutSize(DetailWindow::description())), DetailCycleTicks,
            intervalOf(&DetailWindow::closeUpTimer) / 10};
}

void playMainWindow(int step, bool labels, const Take& take, const FrameSink& sink, Language language)
{
    velunor::desktop::Session session(std::make_unique<velunor::controls::HandTurnedTime>(), language);
    velunor::desktop::MainWindowView& window = session.mainWindow();
    session.apply(velunor::Command::showLabels(labels));
    window.show();
    // As the thumb dragged to the step: one change, through OnChange.
    window.voltageSelector->setPosition(step);

    sink(paintClient(window));
    for (int frame = 1; frame < take.frames; ++frame) {
        session.apply({velunor::Action::FireMainTimers});
        sink(paintClient(window));
    }
}

void playDetailCycle(const Take& take, const FrameSink& sink, Language language)
{
    velunor::desktop::Session session(std::make_unique<velunor::controls::HandTurnedTime>(), language);
    session.mainWindow().show();
    session.mainWindow().voltageSelector->setPosition(velunor::AvalancheStep);
    // What "Detail" does, without waiting for the window to close.
    session.apply({velunor::Action::OpenDetail});
    if (!session.scene().detail.closeUpTimer.Enabled())
        throw std::logic_error("the detail window's timer does not run");

    // The first showing starts in the middle of a cycle, with no pair yet;
    // from the first time the primary electron comes in again at the left
    // every cycle is the same, so the take starts there and loops seamlessly.
    for (int tick = 0;; ++tick) {
        if (tick > 2 * DetailCycleTicks)
            throw std::logic_error("the close-up never starts a new cycle");
        session.apply({velunor::Action::FireDetailTimer});
        if (session.scene().detail.primaryElectron.Left() == DetailCycleStartLeft)
            break;
    }

    velunor::desktop::DetailWindowView& window = session.detailWindow();
    sink(paintClient(window));
    for (int frame = 1; frame < take.frames; ++frame) {
        session.apply({velunor::Action::FireDetailTimer});
        sink(paintClient(window));
    }
}

}  // namespace velunor::record
