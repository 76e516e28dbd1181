// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <optional>

namespace velunor::controls {

// Where the program's timers get their time: the time since start-up in
// milliseconds, and a wake-up call when the next tick falls due. The program
// runs on the event loop's clock; the tests, the scene driver and the
// recorder turn a clock by hand, so that nothing they do depends on real
// time or on how busy the machine is.
class TimeSource {
public:
    using Milliseconds = std::int64_t;

    virtual ~TimeSource() = default;
    virtual Milliseconds now() const = 0;
    // Calls `wake` once `delay` milliseconds from now have passed; nothing
    // cancels a wake-up asked for before.
    virtual void wakeIn(std::optional<Milliseconds> delay) = 0;

    std::function<void()> wake;
};

// The event loop's clock, to the millisecond. Nothing runs while no wake-up
// is asked for.
class EventLoopTime : public TimeSource {
public:
    EventLoopTime();
    Milliseconds now() const override { return elapsed_.elapsed(); }
    void wakeIn(std::optional<Milliseconds> delay) override;

private:
    QElapsedTimer elapsed_;
    QTimer timer_;
};

// A clock that moves only when it is turned.
class HandTurnedTime : public TimeSource {
public:
    Milliseconds now() const override { return now_; }
    void wakeIn(std::optional<Milliseconds> delay) override;

    // Moves the clock on by `span`, waking whoever asked each time a
    // wake-up falls due on the way.
    void turn(Milliseconds span);
    // Moves the clock on by `span` with nobody woken on the way, as for an
    // event loop that could not run (a busy or suspended machine), then
    // wakes whoever's wake-up fell due meanwhile, once.
    void stall(Milliseconds span);
    // The wake-up asked for, as a time on this clock.
    std::optional<Milliseconds> wakeAt() const { return wakeAt_; }

private:
    Milliseconds now_ = 0;
    std::optional<Milliseconds> wakeAt_;
};

}  // namespace velunor::controls
