// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "core/time/tick_history.h"

#include <stdexcept>

namespace velunor {

// Until the ring is full the oldest state is in slot 0, so that a new state
// lands in the slot after the last one taken, or in the next free one.
const TickHistory::State& TickHistory::at(int index) const
{
    return ring_[(first_ + static_cast<std::size_t>(index)) % Slots];
}

void TickHistory::put(int index, const Scene& scene, const TimerClock& clock)
{
    const std::size_t slot = (first_ + static_cast<std::size_t>(index)) % Slots;
    if (slot < ring_.size()) {
        ring_[slot].scene = scene;
        ring_[slot].clock = clock;
        return;
    }
    if (ring_.capacity() < Slots)
        ring_.reserve(Slots);
    ring_.push_back({scene, clock});
}

void TickHistory::clear()
{
    first_ = 0;
    size_ = 0;
    current_ = 0;
}

void TickHistory::start(const Scene& scene, const TimerClock& clock)
{
    if (size_ > 0)
        return;
    put(0, scene, clock);
    size_ = 1;
    current_ = 0;
}

void TickHistory::record(const Scene& scene, const TimerClock& clock)
{
    if (size_ == 0)
        throw std::logic_error("a tick recorded without the state it started from");
    size_ = current_ + 1;
    if (size_ == static_cast<int>(Slots)) {
        first_ = (first_ + 1) % Slots;
        --size_;
        --current_;
    }
    put(size_, scene, clock);
    current_ = size_;
    ++size_;
}

const TickHistory::State& TickHistory::move(int ticks)
{
    if (ticks < -ticksBack() || ticks > ticksForward())
        throw std::out_of_range("no state that many ticks away");
    current_ += ticks;
    return current();
}

}  // namespace velunor
