// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "bench_support.h"

#include "core/scene/voltage_steps.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QPaintEvent>
#include <QPushButton>

#include <malloc.h>

namespace bench {

EventCounter::EventCounter(QWidget* window) : window_(window)
{
    qApp->installEventFilter(this);
}

EventCounter::~EventCounter()
{
    qApp->removeEventFilter(this);
}

bool EventCounter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!window_ || (widget && widget->window() == window_)) {
            ++paints;
            const auto* paint = static_cast<QPaintEvent*>(event);
            paintedRects += paint->region().rectCount();
            for (const QRect& rect : paint->region())
                paintedPixels += static_cast<long long>(rect.width()) * rect.height();
            boundingPixels += static_cast<long long>(paint->rect().width()) * paint->rect().height();
        }
    } else if (event->type() == QEvent::Timer && watched != ignored_) {
        ++timers;
    }
    return false;
}

void flushEvents()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

void settleAvalanche(velunor::desktop::Session& session)
{
    session.mainWindow().show();
    for (int i = 0; i < 20; ++i)
        flushEvents();
    session.apply(velunor::Command::setPosition(velunor::AvalancheStep));
    for (int i = 0; i < 200; ++i) {
        session.apply({velunor::Action::FireMainTimers});
        flushEvents();
    }
}

std::vector<std::vector<QRect>> tickRectangles(velunor::Scene scene, velunor::Size client,
                                               const velunor::SystemColours& colours, int ticks)
{
    velunor::Compositor compositor(client, colours);
    std::vector<velunor::Layer> layers;
    const auto compose = [&] {
        velunor::layersOf(scene.main, velunor::MainWindow::description(), client, colours, layers);
        return compositor.compose(layers);
    };
    compose();
    std::vector<std::vector<QRect>> rectangles;
    for (int tick = 0; tick < ticks; ++tick) {
        scene.fireMainTimers();
        auto& changed = rectangles.emplace_back();
        for (const velunor::Rect& area : compose())
            changed.emplace_back(area.left, area.top, area.width, area.height);
    }
    return rectangles;
}

std::unique_ptr<QWidget> makeBareWindow()
{
    auto window = std::make_unique<QWidget>();
    window->setWindowTitle(QStringLiteral("Bare"));
    window->resize(816, 498);
    window->move(74, 35);
    auto* label = new QLabel(QStringLiteral("Napětí: 0V"), window.get());
    label->move(57, 390);
    auto* button = new QPushButton(QStringLiteral("Detail"), window.get());
    button->setGeometry(56, 459, 75, 25);
    return window;
}

namespace {

long statusField(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLong();
    return -1;
}

}  // namespace

long peakResidentKb()
{
    return statusField("VmHWM");
}

long heapInUseKb()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long>((info.uordblks + info.hblkhd) / 1024);
}
long residentKb()
{
    return statusField("VmRSS");
}

}  // namespace bench
