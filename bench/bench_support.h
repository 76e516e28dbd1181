// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include "app/session.h"
#include "core/pictures/compositor.h"
#include "core/scene/scene.h"

#include <QObject>
#include <QRect>
#include <QWidget>
#include <memory>
#include <vector>

// Helpers shared by the benchmark and the probe.
namespace bench {

// Counts the paint events (and timer events) that the application delivers,
// optionally only those for widgets of one window.
class EventCounter : public QObject {
public:
    explicit EventCounter(QWidget* window = nullptr);
    ~EventCounter() override;

    void reset() { paints = paintedRects = timers = paintedPixels = boundingPixels = 0; }
    // Timer events for this object are not counted (the caller's own stopwatch).
    void ignoreTimerEventsOf(const QObject* object) { ignored_ = object; }

    long paints = 0;
    long paintedRects = 0;
    long timers = 0;
    // Pixels of the painted regions, and of their bounding rectangles (what
    // a paint handler that works on QPaintEvent::rect() covers).
    long long paintedPixels = 0;
    long long boundingPixels = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    const QObject* ignored_ = nullptr;
};

// Delivers everything that is pending, the repaints included.
void flushEvents();

// Shows the session's main window and runs the avalanche for a while, so
// that it is in its steady cycle (the clock is turned by hand and never is:
// the benchmarks fire the ticks themselves).
void settleAvalanche(velunor::desktop::Session& session);

// The rectangles of the main window's client area that each of the next
// `ticks` main-timer ticks from `scene` changes, as the window's compositor
// reports them to be repainted: a compositor of the same size and colours,
// brought up to `scene` first, composes the same ticks.
std::vector<std::vector<QRect>> tickRectangles(velunor::Scene scene, velunor::Size client,
                                               const velunor::SystemColours& colours, int ticks);

// A plain Qt window of the main window's client size (816 x 498) at the main
// window's place, holding one label and one push button: the yardstick for
// start-up time and memory.
std::unique_ptr<QWidget> makeBareWindow();

// Peak and current resident memory of this process, in KiB (VmHWM, VmRSS).
long peakResidentKb();
long residentKb();
// Bytes that the C library's allocator has handed out and not taken back, in KiB.
long heapInUseKb();

}  // namespace bench
