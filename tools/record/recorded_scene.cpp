// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "record/recorded_scene.h"

#include "app/session.h"
#include "controls/core_image.h"
#include "controls/queued_events.h"
#include "core/layout/layout.h"
#include "core/pictures/compositor.h"
#include "core/texts/lesson_texts.h"

#include <QPainter>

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

// The main window's picture with its control panel left out: the panel's
// place composed afresh, by the window's own compositor rules, from the
// scene with the panel hidden.
class WithoutControls {
public:
    explicit WithoutControls(const velunor::SystemColours& colours)
        : compositor_(velunor::layoutSize(MainWindow::description()), colours),
          panel_(velunor::placeInWindow(MainWindow::description(), &MainWindow::controlPanel))
    {
    }

    void apply(const MainWindow& shown, QImage& picture)
    {
        MainWindow scene = shown;
        scene.controlPanel.visible = false;
        velunor::layersOf(scene, MainWindow::description(), compositor_.image().size(), compositor_.colours(), layers_);
        compositor_.compose(layers_);
        const QImage composed = velunor::controls::toQImage(compositor_.image());
        QPainter painter(&picture);
        const QRect panel(panel_.left, panel_.top, panel_.width, panel_.height);
        painter.drawImage(panel.topLeft(), composed, panel);
    }

private:
    velunor::Compositor compositor_;
    velunor::Rect panel_;
    std::vector<velunor::Layer> layers_;
};

}  // namespace

std::optional<SceneLoop> mainWindowLoop(int step, int limit)
{
    velunor::Scene scene;
    scene.setPosition(step);
    return findLoop(scene, &velunor::Scene::fireMainTimers, limit);
}

QSize detailFrameSize(bool labels)
{
    const QSize window = sizeOf(velunor::layoutSize(DetailWindow::description()));
    if (!labels)
        return window;
    const velunor::Rect strip = velunor::stripLayout().strip;
    return {std::max(window.width(), strip.width), window.height() + strip.height};
}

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

void playMainWindow(int step, const Look& look, const Take& take, const FrameSink& sink, Language language)
{
    velunor::desktop::Session session(std::make_unique<velunor::controls::HandTurnedTime>(), language);
    velunor::desktop::MainWindowView& window = session.mainWindow();
    session.apply(velunor::Command::showLabels(look.labels));
    window.show();
    // As the thumb dragged to the step: one change, through OnChange.
    window.voltageSelector->setPosition(step);
    for (int tick = 0; tick < take.lead; ++tick)
        session.apply({velunor::Action::FireMainTimers});

    std::optional<WithoutControls> withoutControls;
    if (look.noControls)
        withoutControls.emplace(window.composed().colours());
    auto paint = [&] {
        QImage picture = paintClient(window);
        if (withoutControls)
            withoutControls->apply(session.scene().main, picture);
        sink(picture);
    };
    paint();
    for (int frame = 1; frame < take.frames; ++frame) {
        session.apply({velunor::Action::FireMainTimers});
        paint();
    }
}

void playDetailCycle(const Take& take, const FrameSink& sink, Language language, const Look& look)
{
    velunor::desktop::Session session(std::make_unique<velunor::controls::HandTurnedTime>(), language);
    session.apply(velunor::Command::showLabels(look.labels));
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

    // The frames that show the red arrow, and the ticks each of them stays.
    int arrowFrames = 0;
    velunor::Scene ahead = session.scene();
    for (int frame = 0; frame < take.frames; ++frame, ahead.fireDetailTimer())
        arrowFrames += ahead.detail.closeUpWithArrow.visible ? 1 : 0;
    int arrowFrame = 0;
    auto ticksShown = [&] {
        if (look.holdTicks <= 0 || !session.scene().detail.closeUpWithArrow.visible || arrowFrames == 0)
            return 1;
        const int ticks = look.holdTicks / arrowFrames + (arrowFrame < look.holdTicks % arrowFrames ? 1 : 0);
        ++arrowFrame;
        return std::max(1, ticks);
    };

    // The strip below the picture, with the close-up's caption: the main
    // window's own, as it shows it while the detail window is open.
    QImage strip;
    if (look.labels) {
        const QImage main = paintClient(session.mainWindow());
        const velunor::Rect place = velunor::stripLayout().strip;
        strip = main.copy(place.left, place.top, place.width, place.height);
    }
    velunor::desktop::DetailWindowView& window = session.detailWindow();
    const QRgb background = window.composed().colours().window;
    auto paint = [&] {
        QImage picture = paintClient(window);
        if (look.labels) {
            QImage framed(detailFrameSize(true), QImage::Format_RGB32);
            framed.fill(background);
            QPainter painter(&framed);
            painter.drawImage((framed.width() - picture.width()) / 2, 0, picture);
            painter.drawImage(0, picture.height(), strip);
            painter.end();
            picture = framed;
        }
        for (int ticks = ticksShown(); ticks > 0; --ticks)
            sink(picture);
    };
    paint();
    for (int frame = 1; frame < take.frames; ++frame) {
        session.apply({velunor::Action::FireDetailTimer});
        paint();
    }
}

}  // namespace velunor::record
