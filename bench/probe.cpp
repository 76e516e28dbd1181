// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
// A small program that scripts/bench starts many times. Each run does one
// thing and prints "key value" lines:
//   startup velunor|bare  the wall-clock time (microseconds since the epoch)
//                         of the first painted frame of the main window, or
//                         of a bare Qt window of the same size; the script
//                         subtracts the time at which it started the process
//   pictures              microseconds to draw every picture of both windows, and
//                         those of them drawn before the main window's first frame
//   idle                  paints and timer events over a stretch of event
//                         loop at 0 V with no input
//   memory velunor|bare   peak resident memory after a minute of 9 V with the
//                         detail window opened and closed ten times, and
//                         after one more simulated hour of 9 V ticks; or of
//                         the bare window
//   ticks tick|floor      run under callgrind, which counts the instructions
//                         of measuredTicks or measuredRepaints alone: 9 V
//                         ticks with their repaint, or Qt's repaint of the
//                         same ticks' rectangles from pixels already composed
//                         (the floor under the tick); prints how many
#include "bench_support.h"

#include "app/display_scaling.h"
#include "app/session.h"
#include "controls/time_source.h"
#include "core/pictures/artwork/band_diagrams.h"
#include "core/pictures/artwork/characteristic_graphs.h"
#include "core/pictures/artwork/circuit.h"
#include "core/pictures/artwork/dash_strips.h"
#include "core/pictures/artwork/detail_closeup.h"
#include "core/pictures/artwork/sprites.h"
#include "core/scene/voltage_steps.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

int environmentNumber(const char* name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

long long epochMicroseconds()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000 + now.tv_nsec / 1000;
}

void runEventLoopFor(int milliseconds, QTimer* stopwatch = nullptr)
{
    QEventLoop loop;
    QTimer own;
    QTimer& timer = stopwatch ? *stopwatch : own;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(milliseconds);
    loop.exec();
}

// Prints the time of the first frame painted into `window` and ends the
// process at once (tearing down is no part of starting up).
class FirstFrame : public QObject {
public:
    explicit FirstFrame(const QWidget* window) : window_(window) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !seen_) {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (widget && widget->window() == window_) {
                seen_ = true;
                // Runs once the whole frame is painted and flushed.
                QMetaObject::invokeMethod(
                    qApp,
                    [] {
                        std::printf("first_frame_us %lld\n", epochMicroseconds());
                        std::fflush(stdout);
                        std::_Exit(0);
                    },
                    Qt::QueuedConnection);
            }
        }
        return false;
    }

private:
    const QWidget* window_;
    bool seen_ = false;
};

int startup(QApplication& application, bool velunor)
{
    if (velunor) {
        velunor::desktop::Session session;
        FirstFrame watcher(&session.mainWindow());
        session.mainWindow().show();
        return application.exec();
    }
    auto window = bench::makeBareWindow();
    FirstFrame watcher(window.get());
    window->show();
    return application.exec();
}

int pictures()
{
    // First the pictures the main window shows at start (drawn before its
    // first frame), then every other one (drawn when first shown).
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    namespace artwork = velunor::artwork;
    auto bytes = [](const velunor::Image& image) { return qint64(image.bytesPerRow()) * image.height(); };
    qint64 pixels = 0;
    for (velunor::Image (*draw)() :
         {+[] { return artwork::bandDiagram(0); }, +[] { return artwork::characteristicGraph(0); },
          artwork::circuitDiagram, artwork::electronSprite, artwork::holeSprite})
        pixels += bytes(draw());
    const auto startupDone = Clock::now();
    for (int step = 1; step < 4; ++step) {
        pixels += bytes(artwork::bandDiagram(step));
        pixels += bytes(artwork::characteristicGraph(step));
    }
    for (velunor::Image (*draw)() : {artwork::verticalDashStrip, artwork::horizontalDashStrip, artwork::detailCloseUp,
                                     artwork::detailCloseUpWithArrow, artwork::plusSign, artwork::minusSign})
        pixels += bytes(draw());
    const auto done = Clock::now();
    using std::chrono::duration_cast;
    using std::chrono::microseconds;
    std::printf("pictures_us %lld\nstartup_pictures_us %lld\npictures_bytes %lld\n",
                static_cast<long long>(duration_cast<microseconds>(done - start).count()),
                static_cast<long long>(duration_cast<microseconds>(startupDone - start).count()),
                static_cast<long long>(pixels));
    return 0;
}

int idle()
{
    // On the event loop's clock, as the program runs.
    velunor::desktop::Session session;
    session.mainWindow().show();
    runEventLoopFor(1000);  // shown and painted once

    QTimer stopwatch;
    bench::EventCounter counter;
    counter.ignoreTimerEventsOf(&stopwatch);
    runEventLoopFor(environmentNumber("VELUNOR_PROBE_IDLE_MS", 3000), &stopwatch);
    const velunor::Scene& scene = session.scene();
    const int running =
        scene.main.driftTimer.Enabled() + scene.main.avalancheTimer.Enabled() + scene.detail.closeUpTimer.Enabled();
    std::printf("idle_paints %ld\nidle_timer_events %ld\nidle_timers_running %d\n", counter.paints, counter.timers,
                running);
    return 0;
}

int memory(bool velunor)
{
    if (!velunor) {
        auto window = bench::makeBareWindow();
        window->show();
        runEventLoopFor(2000);
        std::printf("peak_bare_kb %ld\n", bench::peakResidentKb());
        return 0;
    }

    // On the event loop's clock: in the minute the timers run by themselves.
    velunor::desktop::Session session;
    velunor::desktop::MainWindowView& main = session.mainWindow();
    velunor::desktop::DetailWindowView& detail = session.detailWindow();
    main.show();
    runEventLoopFor(500);
    session.apply(velunor::Command::setPosition(velunor::AvalancheStep));

    // Six simulated minutes of 9 V: ticks of 150 ms, each painted, fired
    // directly; at the end "Detail" is pressed as in real use, and inside its
    // modal loop the detail window runs half a minute of its own 50 ms ticks
    // (the main window ticking on behind it) before its close box is used.
    const auto halfMinuteOfDetail = [&session, &detail] {
        for (int detailTick = 0; detailTick < 600; ++detailTick) {
            session.apply({velunor::Action::FireDetailTimer});
            if (detailTick % 3 == 0)
                session.apply({velunor::Action::FireMainTimers});
            bench::flushEvents();
        }
        detail.close();
    };
    const auto simulatedMinutes = [&](int ticks) {
        for (int tick = 1; tick <= ticks; ++tick) {
            session.apply({velunor::Action::FireMainTimers});
            bench::flushEvents();
            if (tick % 2400 == 0) {
                QTimer::singleShot(0, &detail, halfMinuteOfDetail);
                main.detailButton->click();  // returns when the detail window is closed
            }
        }
    };

    // One minute of 9 V in real time; the detail window is opened with
    // "Detail" ten times and closed again half-way to the next opening. It
    // starts with six simulated minutes, so that every path the simulated
    // hour takes has run once: what the hour adds is growth, not first use.
    simulatedMinutes(2400);
    const int minute = environmentNumber("VELUNOR_PROBE_MINUTE_MS", 60000);
    const int period = minute / 10;
    for (int i = 0; i < 10; ++i)
        QTimer::singleShot(i * period + period / 10, &main, [&main, &detail, period] {
            QTimer::singleShot(period / 2, &detail, [&detail] { detail.close(); });
            main.detailButton->click();  // returns when the detail window is closed
        });
    runEventLoopFor(minute);
    // Both points are read the same way, and nothing is printed before the
    // last: the first printf takes a buffer and pages of the C library's own
    // code, which would otherwise count as growth of the program.
    const long peakMinute = bench::peakResidentKb();
    const long residentMinute = bench::residentKb();
    const long heapMinute = bench::heapInUseKb();

    // One more hour of 9 V, simulated: 24,000 ticks, "Detail" every six minutes.
    simulatedMinutes(environmentNumber("VELUNOR_PROBE_HOUR_TICKS", 24000));
    const long peakHour = bench::peakResidentKb();
    const long residentHour = bench::residentKb();
    const long heapHour = bench::heapInUseKb();

    std::printf("peak_minute_kb %ld\nresident_minute_kb %ld\nheap_minute_kb %ld\n", peakMinute, residentMinute,
                heapMinute);
    std::printf("peak_hour_kb %ld\nresident_hour_kb %ld\nheap_hour_kb %ld\n", peakHour, residentHour, heapHour);
    return 0;
}

// The two stretches callgrind is told to count (by these names), kept out
// of line so that each is one function of its own.
[[gnu::noinline]] void measuredTicks(velunor::desktop::Session& session, int ticks)
{
    for (int tick = 0; tick < ticks; ++tick) {
        session.apply({velunor::Action::FireMainTimers});
        bench::flushEvents();
    }
}

[[gnu::noinline]] void measuredRepaints(velunor::desktop::MainWindowView& window,
                                        const std::vector<std::vector<QRect>>& ticks)
{
    for (const std::vector<QRect>& tick : ticks) {
        for (const QRect& area : tick)
            window.repaintComposed(area);
        bench::flushEvents();
    }
}

int instructions(bool floor)
{
    // As the benchmark's: the avalanche in its steady cycle, on a clock
    // turned by hand that never is.
    velunor::desktop::Session session(std::make_unique<velunor::controls::HandTurnedTime>());
    velunor::desktop::MainWindowView& window = session.mainWindow();
    bench::settleAvalanche(session);
    const int ticks = environmentNumber("VELUNOR_PROBE_TICKS", 200);
    if (floor) {
        const velunor::Compositor& shown = window.composed();
        measuredRepaints(window, bench::tickRectangles(session.scene(), shown.image().size(), shown.colours(), ticks));
    } else {
        measuredTicks(session, ticks);
    }
    std::printf("ticks %d\n", ticks);
    return 0;
}

int usage()
{
    std::fputs("usage: velunor_probe startup velunor|bare | pictures | idle | memory velunor|bare | ticks tick|floor\n",
               stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc < 2)
        return usage();
    const char* mode = argv[1];
    const bool velunor = argc > 2 && std::strcmp(argv[2], "velunor") == 0;
    const bool bare = argc > 2 && std::strcmp(argv[2], "bare") == 0;

    // As the program starts: the same scaling for both windows.
    velunor::configureDisplayScaling();
    QApplication application(argc, argv);
    if (std::strcmp(mode, "startup") == 0 && (velunor || bare))
        return startup(application, velunor);
    if (std::strcmp(mode, "pictures") == 0)
        return pictures();
    if (std::strcmp(mode, "idle") == 0)
        return idle();
    if (std::strcmp(mode, "memory") == 0 && (velunor || bare))
        return memory(velunor);
    const bool tick = argc > 2 && std::strcmp(argv[2], "tick") == 0;
    const bool floor = argc > 2 && std::strcmp(argv[2], "floor") == 0;
    if (std::strcmp(mode, "ticks") == 0 && (tick || floor))
        return instructions(floor);
    return usage();
}
