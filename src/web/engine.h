// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include "core/pictures/geometry.h"
#include "core/pictures/image.h"
#include "core/scene/scene.h"
#include "core/texts/texts.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// What the page holds of the program: the lesson (the scene and its clock),
// a compositor per window and the scene driver's commands, behind calls the
// page's script can make. What the compositor reports changed is handed over at the page's size
// in device pixels, as the bytes a canvas takes, so that the page puts each
// area on its canvas as it is.
namespace velunor::web {

// The pictures the page shows: the windows', and the strip under the main
// window's picture while the labels are on (its legend's symbols, see
// core/lesson_texts.h).
enum class Window { Main = 0, Detail = 1, Strip = 2 };

// What one line of a driver script asks of the page.
enum class LineResult {
    Done = 0,          // ran; its output (if any) is in text()
    Error = 1,         // cannot be run; the message is in text()
    RenderMain = 2,    // the page is to write a picture of the main window to the file named in text()
    RenderDetail = 3,  // the same for the detail window
};

class Engine {
public:
    Engine();
    ~Engine();

    // Input, as the page's controls deliver it.
    void setPosition(int position);
    void pressKey(ScrollKey key);
    void clickDetail();
    void closeDetail();

    // Ticks of the timers, one at a time (the driver's tick commands).
    void fireMainTimers();
    void fireDetailTimer();

    // Real time passed since the last call: `ms` milliseconds. Every tick due
    // in them runs, in order, at the playback's speed (none while paused);
    // whether they were a stall (a hidden tab, a sleeping laptop) the lesson
    // decides, by the same rule as on the desktop (see Lesson::pass). Returns
    // the real milliseconds until the next tick, or -1 when none is due
    // (paused, or no timer runs).
    int advance(int ms);
    int untilNextTick() const;

    // The teacher's hold on time.
    bool paused() const;
    void togglePause();
    int speed() const;  // 0 normal, 1 half, 2 quarter
    void cycleSpeed();
    // One step of the fastest running timer, pausing first (see Lesson::step).
    void step();
    // One tick back, pausing first; nothing while none is kept (see Lesson::stepBack).
    void stepBack();
    bool canStepBack() const;
    // With the close-up shown: paused, and run on to the tick before the impact.
    void jumpToImpact();

    // The labels, the legend and the caption (see core/lesson_texts.h): a
    // setting of the showing, off at first, no part of the scene.
    bool labelsShown() const;
    void setLabelsShown(bool shown);

    // The scene as the page shows it.
    int position() const;
    bool buttonEnabled() const;
    bool detailShown() const;
    bool takesInput() const;
    const std::string& caption();  // valid until the next call that changes the text
    bool mainTimersRunning() const;

    // The page's words, sizes and keys (see pageDescription), in the page's
    // language; valid until the language changes.
    Language language() const;
    const std::string& pageDescription() const;
    // Every word in `language` from now on (Czech until then), the scene's
    // read-out and "Detail" among them; the scene and its time go on as
    // they were. The driver's `lang` does the same.
    void setLanguage(Language language);
    // What the page's words say of the scene and its time now, as one JSON
    // object: readout, value (the selector's), band, circuit, characteristic
    // (their descriptions), timeState, play and playHint (the pause
    // button's text and tooltip), speed and speedName (the speed button's
    // text, and its name for screen readers with its value), caption (what
    // the strip says of the scene, see core/lesson_texts.h). Valid until the
    // next call that changes the text.
    const std::string& sceneTexts();

    // The voltage selector's thumb and parts, in its own pixels (see
    // core/scroll_bar_geometry.h): where the thumb begins, the part under
    // `x` (its number in ScrollBarPart), and the position nearest a thumb
    // dragged to `left`.
    int thumbLeft() const;
    int selectorPartAt(double x) const;
    int positionForThumbAt(double left) const;

    // Brings the window's picture up to date and shows it at `scale` device
    // pixels a picture pixel (see Scaler): returns the device rectangles that
    // changed since the last call, all of them when `everything` is asked
    // for or the scale changed, cut into bands of at most BandPixels. The
    // pixels of each come from rgba(), one rectangle at a time, so that what
    // the engine holds for them stays small however large the canvas; a new
    // scale lets go of what it held for the one before.
    static constexpr std::int64_t BandPixels = 1 << 18;
    const std::vector<Rect>& update(Window window, double scale, bool everything);
    const std::vector<Rect>& changed(Window window) const;  // as the last update gave them
    Size size(Window window) const;                         // of the picture, in its own pixels
    // The device pixels of the last update's rectangle `index`, row by row
    // as red, green, blue, alpha; valid until the next call for the window.
    const std::uint8_t* rgba(Window window, int index);
    // What the window's canvas holds now: its bands' bytes and the scaler's
    // taps (for the tests).
    std::size_t heldBytes(Window window) const;

    // One line of a driver script (without its line break).
    LineResult runLine(std::string_view line);
    const std::string& text() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace velunor::web
