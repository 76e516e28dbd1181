// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include "core/playback.h"
#include "core/scene.h"

#include <optional>

namespace velunor {

// The lesson as a front-end runs it: the scene, the teacher's hold on its
// time, and the one rule by which real time becomes the scene's. A front-end
// hands it two things, the user's input and the real time that passed, and
// shows what scene() then holds; it sets one wake-up for untilNextTick() and
// none at all when that is empty (paused, or at 0 V with no detail shown).
// Every input is followed up here: the clock learns at once which timers it
// started, stopped or changed.
//
// A lesson is a plain value: every change to it goes through the calls
// below, and a copy goes on exactly as the original would.
class Lesson {
public:
    using Milliseconds = Playback::Milliseconds;

    Lesson() = default;

    const Scene& scene() const { return scene_; }
    const Playback& playback() const { return playback_; }
    // Real time until the next tick; nothing while paused or no timer runs.
    std::optional<Milliseconds> untilNextTick() const { return playback_.untilNextTick(); }

    // Input (see Scene): the scroll bar asked for a position or got a key,
    // "Detail" was clicked, the detail window's close box.
    void setPosition(int position);
    void pressKey(ScrollKey key);
    void openDetail();
    void closeDetail();
    // One elapsed interval of the running timers of the main window, or of
    // the detail window's, whatever the clock says (the driver's ticks).
    void fireMainTimers();
    void fireDetailTimer();

    // The hold on time (see Playback). step() says whether time moved.
    void togglePause();
    bool step();
    void setSpeed(Speed speed);
    void cycleSpeed();

    // `real` milliseconds passed since the front-end last reported. Every
    // tick due in them runs, in order, at the speed (none while paused).
    //
    // The stall rule: a report that comes later than the next tick was due
    // by more than the shortest interval of the running timers (both in real
    // time, at the current speed) tells of time in which no tick could run:
    // a busy or suspended machine, a hidden browser tab. Then the ticks due
    // first run, one round of them, and those missed after them do not; the
    // timers go on in their rhythm from now. A report up to that late is an
    // ordinary late wake-up, and every tick due in it runs.
    void pass(Milliseconds real);

private:
    Scene scene_;
    Playback playback_{scene_};
};

}  // namespace velunor
