// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "controls/time_source.h"

#include <algorithm>
#include <limits>

namespace velunor::controls {

EventLoopTime::EventLoopTime()
{
    elapsed_.start();
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    // The handler reads `wake` at each timeout rather than when it is connected, so a callback set
    // after construction is used. The timer is the connection's context, so the connection ends
    // with the timer.
    QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] {
        if (wake)
            wake();
    });
}

void EventLoopTime::wakeIn(std::optional<Milliseconds> delay)
{
    if (!delay) {
        timer_.stop();
        return;
    }
    // QTimer takes an int. A negative delay becomes 0, which fires on a coming pass of the event
    // loop, and a longer delay is cut to int's largest value. Starting the single-shot timer again
    // replaces its pending timeout.
    constexpr Milliseconds Longest = std::numeric_limits<int>::max();
    timer_.start(static_cast<int>(std::clamp<Milliseconds>(*delay, 0, Longest)));
}

void HandTurnedTime::wakeIn(std::optional<Milliseconds> delay)
{
    // Only one wake-up is held, and a new request replaces it. A negative delay counts as 0, so
    // with now_ at 100, wakeIn(-5) sets wakeAt_ to 100.
    wakeAt_ = delay ? std::optional(now_ + std::max<Milliseconds>(*delay, 0)) : std::nullopt;
}

void HandTurnedTime::turn(Milliseconds span)
{
    const Milliseconds end = now_ + std::max<Milliseconds>(span, 0);
    // This loops because a wake-up may ask for another that also falls within the span. With now_
    // at 0 and a callback that asks for 50 each time, turn(120) wakes at 50 and at 100, leaves
    // wakeAt_ at 150 and now_ at 120.
    while (wakeAt_ && *wakeAt_ <= end) {
        now_ = *wakeAt_;
        // The request is cleared before the callback runs, so a wake-up the callback asks for is
        // kept.
        wakeAt_.reset();
        if (wake)
            wake();
    }
    now_ = end;
}

void HandTurnedTime::stall(Milliseconds span)
{
    now_ += std::max<Milliseconds>(span, 0);
    // This wakes at most once, and now_ is already at the stall's end, so a wake-up asked for in
    // the callback counts from there.
    if (wakeAt_ && *wakeAt_ <= now_) {
        wakeAt_.reset();
        if (wake)
            wake();
    }
}

}  // namespace velunor::controls
