// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include "core/scene/scene.h"
#include "core/time/timer_clock.h"

#include <cstddef>
#include <vector>

namespace velunor {

// The states a lesson went through tick by tick since its last input, so
// that its time can be stepped back and forward again: the state before the
// first of those ticks, and the state each tick led to, up to the latest
// Capacity ticks. One of them is the current one; the ones after it are the
// ticks that were stepped back over, which stepping forward goes through
// again until a new tick is run.
//
// The states are kept in a ring whose storage is taken once, at the first
// tick, and kept for the lesson's life: a state is a scene and a clock (about
// 1.5 KiB), so the history holds under 2 MiB however long the lesson runs.
class TickHistory {
public:
    struct State {
        Scene scene;
        TimerClock clock;
    };

    // How many ticks back the history reaches: a minute of close-up ticks
    // (50 ms), 45 s when the main window's ticks (150 ms) fall between them.
    static constexpr int Capacity = 1200;

    bool empty() const { return size_ == 0; }
    // How many ticks the current state can go back, and forward again.
    int ticksBack() const { return current_; }
    int ticksForward() const { return size_ - 1 - current_; }
    const State& current() const { return at(current_); }

    // Forgets every state; the storage stays.
    void clear();
    // Before a tick: the state it starts from, kept when the history is empty.
    void start(const Scene& scene, const TimerClock& clock);
    // After a tick: the state it led to becomes the current one. The states
    // after the one it started from are forgotten, and beyond the capacity
    // the oldest one.
    void record(const Scene& scene, const TimerClock& clock);
    // Moves the current state `ticks` back (negative) or forward, within
    // -ticksBack()..ticksForward(), and returns it.
    const State& move(int ticks);

private:
    static constexpr std::size_t Slots = Capacity + 1;

    const State& at(int index) const;
    void put(int index, const Scene& scene, const TimerClock& clock);

    std::vector<State> ring_;  // grows to Slots once, then is written over
    std::size_t first_ = 0;    // the slot of the oldest state
    int size_ = 0;             // states held
    int current_ = 0;          // the current state, counted from the oldest
};

}  // namespace velunor
