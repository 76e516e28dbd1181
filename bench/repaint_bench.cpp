// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
// The avalanche tick at 9 V with the repaint it causes, against one full
// repaint of the main window, in one process on Qt's offscreen platform.
// scripts/bench runs the repetitions interleaved and compares the medians.
#include "bench_support.h"

#include "app/application.h"
#include "detail_window/detail_window.h"
#include "main_window/main_window.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Both windows as the program creates them, the main window shown at 9 V and
// run for a while so that the avalanche is in its steady cycle. The real
// timers are stopped: the benchmarks fire the ticks themselves.
struct Scene {
    velunor::Windows windows = velunor::createWindows();

    Scene()
    {
        windows.form1->show();
        for (int i = 0; i < 20; ++i)
            bench::flushEvents();
        windows.form1->ScrollBar1->setPosition(3);
        windows.form1->Timer3->setEnabled(false);
        for (int i = 0; i < 200; ++i) {
            windows.form1->Timer3->fire();
            bench::flushEvents();
        }
    }
};

// Made in main, while the application object lives.
Scene* theScene = nullptr;
Scene& scene() { return *theScene; }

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
    TForm1& form = *scene().windows.form1;
    // Qt keeps what an unchanged opaque control painted, so an update of the
    // window alone repaints little: every widget is marked instead, as when
    // the window is first shown.
    const QList<QWidget*> widgets = form.findChildren<QWidget*>();
    bench::EventCounter counter(&form);
    for (auto _ : state) {
        for (QWidget* widget : widgets)
            widget->update();
        form.update();
        bench::flushEvents();
    }
    reportPaints(state, counter);
}

void BM_AvalancheTickWithRepaint(benchmark::State& state)
{
    TForm1& form = *scene().windows.form1;
    bench::EventCounter counter(&form);
    for (auto _ : state) {
        form.Timer3->fire();
        bench::flushEvents();
    }
    reportPaints(state, counter);
}

// For reference only: the tick's handler without any painting.
void BM_AvalancheTickHandlerOnly(benchmark::State& state)
{
    TForm1& form = *scene().windows.form1;
    bench::EventCounter counter(&form);
    form.setUpdatesEnabled(false);
    for (auto _ : state)
        form.Timer3->fire();
    form.setUpdatesEnabled(true);
    bench::flushEvents();
    reportPaints(state, counter);
}

// For reference only: the smallest repaint a tick can cause, one sprite on
// each of the two panels moving by a pixel and back. What it costs is Qt's
// own price of a repaint, and the least a tick can cost.
void BM_OneSpritePerPanelMoves(benchmark::State& state)
{
    TForm1& form = *scene().windows.form1;
    controls::Picture& electron = *form.Image16;
    controls::Picture& strip = *form.Image43;
    const QPoint electronAt = electron.pos();
    const QPoint stripAt = strip.pos();
    const bool stripShown = strip.Visible();
    strip.show();
    bench::flushEvents();
    bench::EventCounter counter(&form);
    int step = 1;
    for (auto _ : state) {
        electron.setLeft(electron.Left() + step);
        strip.setTop(strip.Top() + step);
        step = -step;
        bench::flushEvents();
    }
    reportPaints(state, counter);
    electron.move(electronAt);
    strip.move(stripAt);
    strip.setVisible(stripShown);
    bench::flushEvents();
}

BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AvalancheTickWithRepaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AvalancheTickHandlerOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OneSpritePerPanelMoves)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    auto instance = std::make_unique<Scene>();
    theScene = instance.get();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
