// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include "core/scene/scene.h"
#include "core/time/timer_clock.h"

#include <optional>

namespace velunor {

// How fast the scene's time runs against real time: the timers' intervals
// are multiplied, and the order of the ticks stays as it is.
enum class Speed { Normal, Half, Quarter };

// The teacher's hold on time: the scene's timers run at a speed, or stand
// still while paused and go on one step at a time. Input goes on working
// while paused: its handlers run at once, and the timers they start wait for
// the clock to move again.
class Playback {
public:
    using Milliseconds = TimerClock::Milliseconds;

    explicit Playback(const Scene& scene);

    bool paused() const { return paused_; }
    Speed speed() const { return speed_; }

    // Resuming goes on from where time stood: the next tick is the one that
    // was due, with none of those the pause held back.
    void setPaused(bool paused);
    void togglePause() { setPaused(!paused_); }
    void setSpeed(Speed speed);
    // Normal, then ½×, then ¼×, then normal again.
    void cycleSpeed();

    // While paused, moves the scene's time on by the shortest interval of
    // the running timers: with the detail window shown one close-up tick
    // (50 ms), with the main window's timers (150 ms) on every third step;
    // otherwise one tick of the main window. Does nothing while running or
    // while no timer runs; says whether time moved.
    bool step(Scene& scene);

    // To be called after anything but the clock changed the scene (input;
    // Lesson does it after each).
    void follow(const Scene& scene) { clock_.follow(scene); }

    // Real time passed: the scene's time moves on at the speed, or not at
    // all while paused.
    void pass(Scene& scene, Milliseconds real);
    // Real time in which no tick could run (a busy or suspended machine): the
    // ticks due first run, the ones missed after them do not. Which time that
    // is, Lesson::pass decides.
    void passStalled(Scene& scene, Milliseconds real);

    // Real time until the next tick; nothing while paused or no timer runs.
    std::optional<Milliseconds> untilNextTick() const;
    // The shortest interval of the running timers in real time.
    std::optional<Milliseconds> shortestInterval() const;

    const TimerClock& clock() const { return clock_; }
    // Puts back a state the clock had earlier, its scene's state with it
    // (going back in time); no real time is left over.
    void restore(const TimerClock& clock);

private:
    Milliseconds slowdown() const;

    TimerClock clock_;
    bool paused_ = false;
    Speed speed_ = Speed::Normal;
    Milliseconds remainder_ = 0;  // real time not yet turned into scene time
};

}  // namespace velunor
