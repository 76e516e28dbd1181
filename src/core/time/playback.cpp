// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "core/time/playback.h"

#include <array>

namespace velunor {
namespace {

// How many real milliseconds make one of the scene's, by speed.
constexpr std::array<TimerClock::Milliseconds, 3> Slowdowns{1, 2, 4};

}  // namespace

Playback::Playback(const Scene& scene) : clock_(scene)
{
}

TimerClock::Milliseconds Playback::slowdown() const
{
    // Speed's enum value indexes Slowdowns: Normal 1, Half 2, Quarter 4.
    return Slowdowns.at(static_cast<std::size_t>(speed_));
}

void Playback::setPaused(bool paused)
{
    paused_ = paused;
    // Any real time not yet turned into scene time is dropped on pausing or resuming, and likewise
    // on a speed change.
    remainder_ = 0;
}

void Playback::setSpeed(Speed speed)
{
    speed_ = speed;
    remainder_ = 0;
}

void Playback::cycleSpeed()
{
    setSpeed(speed_ == Speed::Normal ? Speed::Half : speed_ == Speed::Half ? Speed::Quarter : Speed::Normal);
}

bool Playback::step(Scene& scene)
{
    const auto interval = clock_.shortestInterval();
    // Steps only while paused, and only while some timer runs.
    if (!paused_ || !interval)
        return false;
    clock_.advance(scene, *interval);
    return true;
}

void Playback::pass(Scene& scene, Milliseconds real)
{
    if (paused_ || real <= 0)
        return;
    // At Half speed (slowdown 2), a remainder of 1 plus 6 ms real makes 7: the scene moves on 3
    // ms, and 1 ms is kept for the next call.
    const Milliseconds total = remainder_ + real;
    clock_.advance(scene, total / slowdown());
    remainder_ = total % slowdown();
}

void Playback::passStalled(Scene& scene, Milliseconds real)
{
    const auto until = untilNextTick();
    if (paused_ || !until || real <= *until) {
        pass(scene, real);
        return;
    }
    // Runs the ticks due first through pass(); the rest of the real time goes to clock_.skip
    // instead of advance.
    pass(scene, *until);
    const Milliseconds skipped = real - *until;
    clock_.skip(skipped / slowdown());
    remainder_ = skipped % slowdown();
}

void Playback::restore(const TimerClock& clock)
{
    clock_ = clock;
    remainder_ = 0;
}

std::optional<Playback::Milliseconds> Playback::untilNextTick() const
{
    const auto until = clock_.untilNextTick();
    if (paused_ || !until)
        return std::nullopt;
    // The remainder already counts toward the next scene millisecond: 10 ms of scene time at
    // Quarter (slowdown 4) with a remainder of 3 is 37 ms of real time.
    return *until * slowdown() - remainder_;
}

std::optional<Playback::Milliseconds> Playback::shortestInterval() const
{
    const auto interval = clock_.shortestInterval();
    if (!interval)
        return std::nullopt;
    // Unlike untilNextTick(), this gives a value while paused too; step() relies on this.
    return *interval * slowdown();
}

}  // namespace velunor
