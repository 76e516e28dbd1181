// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "core/time/timer_clock.h"

#include <algorithm>

namespace velunor {

// The clock starts at time zero, so every running timer's first tick falls due one interval from
// zero.
TimerClock::TimerClock(const Scene& scene)
{
    follow(scene);
}

std::array<const Timer*, TimerClock::TimerCount> TimerClock::timersOf(const Scene& scene)
{
    // This order is the timer numbering that fire() switches on, and advance() relies on it to
    // break ties in creation order.
    return {&scene.main.driftTimer, &scene.main.avalancheTimer, &scene.detail.closeUpTimer};
}

void TimerClock::fire(Scene& scene, std::size_t timer)
{
    switch (timer) {
    case 0: scene.main.advanceDrift(); break;
    case 1: scene.main.advanceAvalanche(); break;
    case 2: scene.detail.advanceCloseUp(); break;
    }
}

void TimerClock::follow(const Scene& scene)
{
    const auto timers = timersOf(scene);
    for (std::size_t i = 0; i < TimerCount; ++i) {
        Rhythm& rhythm = rhythms_[i];
        // A timer with no interval would fire without end: it stands still.
        const bool running = timers[i]->Enabled() && timers[i]->Interval() > 0;
        const Milliseconds interval = timers[i]->Interval();
        // A timer that was already running with the same interval keeps its due time. A timer that
        // just started, or whose interval changed, is due one interval from now: an interval of 50
        // set at now 120 is due at 170.
        if (running && (!rhythm.running || rhythm.interval != interval))
            rhythm.due = now_ + interval;
        rhythm.running = running;
        rhythm.interval = interval;
    }
}

void TimerClock::advance(Scene& scene, Milliseconds span)
{
    const Milliseconds end = now_ + std::max<Milliseconds>(span, 0);
    for (;;) {
        // TimerCount here means nothing has been found yet. The strict < keeps the lowest index
        // among ticks due at the same moment.
        std::size_t next = TimerCount;
        for (std::size_t i = 0; i < TimerCount; ++i)
            if (rhythms_[i].running && rhythms_[i].due <= end &&
                (next == TimerCount || rhythms_[i].due < rhythms_[next].due))
                next = i;
        if (next == TimerCount)
            break;
        now_ = rhythms_[next].due;
        // The due time moves on before the handler runs, so the follow() after it sees the next
        // tick's time. It is reset only if the handler changed this timer.
        rhythms_[next].due += rhythms_[next].interval;
        fire(scene, next);
        // The handler may have started, stopped or changed timers.
        follow(scene);
    }
    // Time ends at `end` even when the last tick fell earlier or no tick fired.
    now_ = end;
}

void TimerClock::skip(Milliseconds span)
{
    now_ += std::max<Milliseconds>(span, 0);
    for (Rhythm& rhythm : rhythms_)
        if (rhythm.running && rhythm.due <= now_)
            rhythm.due += ((now_ - rhythm.due) / rhythm.interval + 1) * rhythm.interval;
}

std::optional<TimerClock::Milliseconds> TimerClock::untilNextTick() const
{
    std::optional<Milliseconds> until;
    for (const Rhythm& rhythm : rhythms_)
        if (rhythm.running)
            until = std::min(until.value_or(rhythm.due - now_), rhythm.due - now_);
    return until;
}

std::optional<TimerClock::Milliseconds> TimerClock::shortestInterval() const
{
    std::optional<Milliseconds> shortest;
    for (const Rhythm& rhythm : rhythms_)
        if (rhythm.running)
            shortest = std::min(shortest.value_or(rhythm.interval), rhythm.interval);
    return shortest;
}

}  // namespace velunor
