// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "controls/queued_events.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QObject>

namespace velunor::controls {
namespace {

// A timer that came due meanwhile is swallowed: Qt's dispatcher on Linux
// delivers due timers on any turn of the event loop, whatever flags the turn
// is given.
class TimersHeldBack : public QObject {
public:
    TimersHeldBack() { QCoreApplication::instance()->installEventFilter(this); }
    ~TimersHeldBack() override { QCoreApplication::instance()->removeEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::Timer; }
};

}  // namespace

void deliverQueuedEvents()
{
    const TimersHeldBack noTimers;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);
    QCoreApplication::sendPostedEvents();
    // Outside any event loop, deferred deletions are delivered only when asked for.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace velunor::controls
