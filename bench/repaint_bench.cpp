// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
// The avalanche tick at 9 V with the repaint it causes, against Qt's repaint
// of the same rectangles from pixels already composed (the floor under the
// tick), against the smallest repaint a tick can cause and against one full
// repaint of the main window, in one process on Qt's offscreen platform; and
// the tick in the core alone (the handler, and the handler with the
// composing of the client area). scripts/bench runs the repetitions
// interleaved and compares the medians.
#include "bench_support.h"

#include "app/session.h"
#include "core/pictures/compositor.h"
#include "core/scene/main_window_scene.h"
#include "core/scene/scene.h"
#include "core/scene/voltage_steps.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

using velunor::MainWindow;
using velunor::desktop::MainWindowView;
using velunor::desktop::Session;

// The program as it starts, the main window shown and set to 9 V, then run
// for a while so that the avalanche is in its steady cycle. Its clock is
// turned by hand and never is: the benchmarks fire the ticks themselves.
struct Bench {
    Session session{std::make_unique<velunor::controls::HandTurnedTime>()};

    Bench() { bench::settleAvalanche(session); }
};

// Ticks whose rectangles the floor under the tick repaints in turn: a minute
// of 9 V at 150 ms a tick.
constexpr int TicksRecorded = 400;

// Made in main, while the application object lives.
Bench* theBench = nullptr;
Session& session()
{
    return theBench->session;
}

// Every benchmark reports the same counters: the CSV report scripts/bench
// reads takes its columns from whichever benchmark runs first.
void reportPaints(benchmark::State& state, const bench::EventCounter& counter)
{
    const auto perIteration = [](auto value) {
        return benchmark::Counter(static_cast<double>(value), benchmark::Counter::kAvgIterations);
    };
    state.counters["paints"] = perIteration(counter.paints);
    state.counters["painted_rects"] = perIteration(counter.paintedRects);
    state.counters["painted_px"] = perIteration(counter.paintedPixels);
    state.counters["bounding_px"] = perIteration(counter.boundingPixels);
}

void BM_FullRepaint(benchmark::State& state)
{
    MainWindowView& window = session().mainWindow();
    // Qt keeps what an unchanged opaque widget painted, so an update of the
    // window alone repaints little: every widget is marked instead, as when
    // the window is first shown.
    const QList<QWidget*> widgets = window.findChildren<QWidget*>();
    bench::EventCounter counter(&window);
    for (auto _ : state) {
        for (QWidget* widget : widgets)
            widget->update();
        window.update();
        bench::flushEvents();
    }
    reportPaints(state, counter);
}

void BM_AvalancheTickWithRepaint(benchmark::State& state)
{
    bench::EventCounter counter(&session().mainWindow());
    for (auto _ : state) {
        session().apply({velunor::Action::FireMainTimers});
        bench::flushEvents();
    }
    reportPaints(state, counter);
}

// For reference only: the tick's handler in the core, on a copy of the
// scene, without composing or painting anything.
void BM_AvalancheTickHandlerOnly(benchmark::State& state)
{
    velunor::Scene scene = session().scene();
    bench::EventCounter counter(&session().mainWindow());
    for (auto _ : state) {
        scene.fireMainTimers();
        benchmark::DoNotOptimize(scene.main.dashPhase);
    }
    reportPaints(state, counter);
}

// For reference only: the tick in the core alone, with no Qt: the handler,
// the window's layers, and the compositor bringing the client area's image
// up to them, as the session does for each tick before Qt paints.
void BM_AvalancheTickInCore(benchmark::State& state)
{
    velunor::Scene scene = session().scene();
    const velunor::Compositor& shown = session().mainWindow().composed();
    velunor::Compositor compositor(shown.image().size(), shown.colours());
    std::vector<velunor::Layer> layers;
    const auto tick = [&] {
        scene.fireMainTimers();
        velunor::layersOf(scene.main, MainWindow::description(), compositor.image().size(), compositor.colours(),
                          layers);
        return compositor.compose(layers).size();
    };
    for (int i = 0; i < 200; ++i)
        tick();  // every picture drawn once, the cycle steady
    bench::EventCounter counter(&session().mainWindow());
    for (auto _ : state)
        benchmark::DoNotOptimize(tick());
    reportPaints(state, counter);
}

// The smallest repaint a tick can cause: one sprite on each of the two
// panels moving by a pixel and back (an electron on the band diagram, a dash
// strip beside the circuit), shown through the main window as a tick is:
// the window's layers, the compositor and Qt's repaint of what changed. What
// it costs is the floor of what any tick can cost.
void BM_OneSpritePerPanelMoves(benchmark::State& state)
{
    MainWindowView& window = session().mainWindow();
    MainWindow moved = session().scene().main;
    velunor::Picture& electron = moved.nSideElectrons.front();
    velunor::Picture& dashes = moved.currentDashes[velunor::dashes::RightWire];
    electron.show();
    dashes.show();
    window.present(moved);
    bench::flushEvents();
    bench::EventCounter counter(&window);
    int step = 1;
    for (auto _ : state) {
        electron.setLeft(electron.Left() + step);
        dashes.setTop(dashes.Top() + step);
        step = -step;
        window.present(moved);
        bench::flushEvents();
    }
    reportPaints(state, counter);
    window.present(session().scene().main);
    bench::flushEvents();
}

// For reference only: what showing the scene costs when nothing in it
// changed (every windowed control's properties set again, the layers
// compared, nothing composed or repainted): paid by every tick.
void BM_ShowUnchangedScene(benchmark::State& state)
{
    MainWindowView& window = session().mainWindow();
    const MainWindow& shown = session().scene().main;
    bench::EventCounter counter(&window);
    for (auto _ : state) {
        window.present(shown);
        bench::flushEvents();
    }
    reportPaints(state, counter);
}

// For reference only: Qt's price of a repaint alone, with nothing composed:
// a sprite-sized area (17 x 17) on each of the two panels marked for
// repainting, and repainted from the image as it is.
void BM_TwoSpriteAreasRepainted(benchmark::State& state)
{
    MainWindowView& window = session().mainWindow();
    const QRect sprite(40, 40, 17, 17);
    bench::EventCounter counter(&window);
    for (auto _ : state) {
        window.bandPanel->update(sprite);
        window.circuitPanel->update(sprite);
        bench::flushEvents();
    }
    reportPaints(state, counter);
}

// The floor under the tick: Qt repainting the very rectangles the next ticks
// repaint, on the same widgets, from pixels already composed. The rectangles
// are taken beforehand from a compositor that composes the same ticks; each
// iteration asks the window to repaint one tick's rectangles, as the tick
// does after composing them, and nothing else happens. Everything a tick
// costs above this is the program's own work: the tick's handlers, showing
// the scene, the layers and the composing.
void BM_TickRectanglesRepainted(benchmark::State& state)
{
    MainWindowView& window = session().mainWindow();
    const velunor::Compositor& shown = window.composed();
    const std::vector<std::vector<QRect>> ticks =
        bench::tickRectangles(session().scene(), shown.image().size(), shown.colours(), TicksRecorded);
    std::size_t next = 0;
    bench::EventCounter counter(&window);
    for (auto _ : state) {
        for (const QRect& area : ticks[next])
            window.repaintComposed(area);
        bench::flushEvents();
        next = next + 1 == ticks.size() ? 0 : next + 1;
    }
    reportPaints(state, counter);
}

BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AvalancheTickWithRepaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AvalancheTickHandlerOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AvalancheTickInCore)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OneSpritePerPanelMoves)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShowUnchangedScene)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TwoSpriteAreasRepainted)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TickRectanglesRepainted)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    auto instance = std::make_unique<Bench>();
    theBench = instance.get();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
