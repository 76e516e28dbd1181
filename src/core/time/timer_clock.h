// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include "core/scene/scene.h"

#include <array>
#include <cstdint>
#include <optional>

namespace velunor {

// Turns time into the ticks of the scene's running timers, as event-loop
// timers do: a timer that starts running fires one interval later, then
// every interval, until it stops; a new interval takes effect from the moment
// it is set. Ticks fire in the order they fall due; ticks due at the same
// moment fire in creation order (the main window's drift timer, its
// avalanche timer, the detail window's close-up timer). A front-end feeds it real time; a test turns it by
// hand.
class TimerClock {
public:
    using Milliseconds = std::int64_t;

    // Starts at time zero, with the rhythms of the timers that run in `scene`
    // starting now.
    explicit TimerClock(const Scene& scene);

    // To be called after anything but the clock changed the scene (input):
    // a timer that started running starts its rhythm now, one that stopped
    // loses it, one whose interval changed starts again from now.
    void follow(const Scene& scene);

    // Moves time on by `span`, firing every tick that falls due within it.
    void advance(Scene& scene, Milliseconds span);

    // Moves time on by `span` without firing anything, each rhythm keeping
    // its phase: for time in which no tick could run (a stalled machine, a
    // suspended laptop), so that no burst of missed ticks follows.
    void skip(Milliseconds span);

    // How long until the next tick falls due; nothing while no timer runs.
    std::optional<Milliseconds> untilNextTick() const;
    // The shortest interval of the running timers; nothing while none runs.
    std::optional<Milliseconds> shortestInterval() const;

    Milliseconds now() const { return now_; }

private:
    struct Rhythm {
        bool running = false;
        Milliseconds interval = 0;
        Milliseconds due = 0;
    };
    static constexpr std::size_t TimerCount = 3;
    static std::array<const Timer*, TimerCount> timersOf(const Scene& scene);
    static void fire(Scene& scene, std::size_t timer);

    Milliseconds now_ = 0;
    std::array<Rhythm, TimerCount> rhythms_{};
};

}  // namespace velunor
