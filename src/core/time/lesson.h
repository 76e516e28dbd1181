// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include "core/guide/guide_tour.h"
#include "core/input/commands.h"
#include "core/scene/scene.h"
#include "core/time/playback.h"
#include "core/time/tick_history.h"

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
// Its time can go back. Every tick it runs, whoever asks for it (the real
// time passed, a step, the driver's ticks), keeps the state it led to: the
// scene, and the clock as it stood at that tick. The lesson can go back to
// any of them since the last input, and to the state that input left, up to
// TickHistory::Capacity ticks back (a minute of close-up ticks). A tick is
// one moment of the real time at which timers fall due (the main window's
// and the close-up's together when they fall due at once), one step, or one
// of the driver's ticks (counted whether or not its timer ran). Going back
// never undoes an input: an input that changes the scene (a new voltage,
// "Detail" opened or closed) forgets the history; one that changes nothing
// (a key at the end of the scroll bar, a click on a disabled "Detail")
// leaves it. Pausing and the speed are no input, and going back leaves them
// as they are.
//
// Beside the scene it holds how it is shown, alike on both front-ends: the
// labels, the legend and the caption on or off (see core/lesson_texts.h),
// off at first, and the language of every word (the scene's own, see
// Scene::setLanguage). Neither is input: the history stays, and going back
// keeps both as they are now.
//
// The guide (core/guide/guide_tour.h) runs in it too: starting it keeps the
// lesson as it is (the scene, its time and history, the labels), each stop
// sets its scene, and leaving gives the kept lesson back (the language stays
// as it is now). Inside a stop everything works as ever: the time controls,
// the voltage, the labels.
//
// A lesson is a plain value: every change to it goes through the calls
// below, and a copy goes on exactly as the original would.
class Lesson {
public:
    using Milliseconds = Playback::Milliseconds;

    Lesson() = default;

    const Scene& scene() const { return scene_; }
    bool labelsShown() const { return labelsShown_; }
    Language language() const { return scene_.language(); }

    // What a user or a script asks (see core/input/commands.h), applied: the
    // one way in for every input of both front-ends and the driver. Says
    // what may have changed, for the front-end to show (Change flags). The
    // calls below are the steps it takes; a command whose argument is not
    // valid() changes nothing.
    unsigned apply(const Command& command);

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

    // The hold on time (see Playback). A step pauses first when time runs
    // (K while running: no second key needed), then moves on one tick of
    // the fastest running timer; it says whether time moved (not at 0 V,
    // where it only pauses). After steps back, a step goes forward again
    // through the ticks that were stepped back over, one at a time, to the
    // very states they led to; then on as ever.
    void togglePause();
    bool step();
    void setSpeed(Speed speed);
    void cycleSpeed();

    // One tick back, as a step is one forward: the state before the latest
    // tick, or before the last one stepped forward to, pausing first when
    // time runs. When no tick since the last input is kept (canStepBack()
    // is false) it does nothing at all, not even pause. Says whether time
    // moved.
    bool stepBack();
    bool canStepBack() const { return history_.ticksBack() > 0; }
    // `ticks` ticks back, paused or not (the driver's `back`); nothing at all
    // when fewer are kept. Says whether time moved.
    bool goBack(int ticks);
    // How many ticks back the history reaches now.
    int ticksBack() const { return history_.ticksBack(); }

    // With the detail window shown: pauses, and steps on to the last tick
    // before any sign of the impact (the new pair at its creation point, the
    // red arrow; see DetailWindow::impactShown), so that the next step shows
    // it; from there, on to the next cycle's. The ticks are steps, each kept for
    // going back. Without the detail window it does nothing at all. Says
    // whether time moved.
    bool jumpToImpact();

    // The language of the scene's words (see Scene::setLanguage). Like
    // pausing it is no input: the history stays, and going back keeps the
    // language as it is now.
    void setLanguage(Language language) { scene_.setLanguage(language); }

    // The guide's walk while the guide runs, nothing otherwise.
    const std::optional<GuideWalk>& guide() const { return guide_; }
    // Starts the guide at its first stop and sets that stop's scene; nothing
    // when it runs already. Says whether it started.
    bool startGuide();
    // Ends the guide and gives back the lesson as it was when it started,
    // in the language now. Says whether it ran.
    bool leaveGuide();
    // One stop on or back, setting that stop's scene; nothing at the end of
    // the tour, or without the guide. Say whether they moved.
    bool nextStop();
    bool previousStop();
    // Answer `number` (from 1) to the current stop's question (see
    // GuideWalk::answer). Says whether it was taken.
    bool answerGuide(int number);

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
    template <class Input>
    void input(Input run);
    void beforeTick();
    void afterTick();
    void restore(const TickHistory::State& state);
    void setStopScene();

    // The lesson as the guide found it.
    struct Kept {
        Scene scene;
        Playback playback;
        TickHistory history;
        TimerClock inputClock;
        bool labelsShown;
    };

    Scene scene_;
    Playback playback_{scene_};
    TickHistory history_;
    bool labelsShown_ = false;
    // The clock as it stood when the scene last changed by input (or the
    // lesson began): the clock of the state the history starts from.
    TimerClock inputClock_{playback_.clock()};
    std::optional<GuideWalk> guide_;
    std::optional<Kept> beforeGuide_;
};

}  // namespace velunor
