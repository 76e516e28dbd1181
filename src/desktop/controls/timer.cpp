// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "controls/timer.h"

#include <QTimer>

namespace controls {

namespace {

// The event loop's clock, to the millisecond.
class EventLoopTicks : public TickSource {
public:
    EventLoopTicks()
    {
        timer_.setTimerType(Qt::PreciseTimer);
        // The handler reads `tick` at each timeout, and Timer's constructor sets it after this
        // source is made.
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] {
            if (tick)
                tick();
        });
    }
    bool running() const override { return timer_.isActive(); }
    // QTimer::start on an active timer restarts it, so the rhythm starts afresh from now.
    void start(int interval) override { timer_.start(interval); }
    void stop() override { timer_.stop(); }

private:
    QTimer timer_;
};

}  // namespace

Timer::Timer(QObject* parent)
    : Timer(parent, std::make_unique<EventLoopTicks>())
{
}

Timer::Timer(QObject* parent, std::unique_ptr<TickSource> source)
    : QObject(parent)
    , source_(std::move(source))
{
    // The source is owned through source_ and is destroyed with this timer.
    source_->tick = [this] { fire(); };
}

Timer::~Timer() = default;

void Timer::setEnabled(bool enabled)
{
    // Comparing with running() makes enabling a running timer, or disabling a stopped one, return
    // here without restarting the rhythm.
    if (enabled == source_->running())
        return;
    if (enabled)
        source_->start(interval_);
    else
        source_->stop();
}

void Timer::setInterval(int milliseconds)
{
    interval_ = milliseconds;
    // A stopped timer only keeps the interval for its next start. A running one restarts at once
    // with the new interval.
    if (source_->running())
        source_->start(interval_);
}

void Timer::fire()
{
    if (OnTimer)
        OnTimer();
}

}  // namespace controls
