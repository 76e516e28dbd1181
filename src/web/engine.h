// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include "core/input/commands.h"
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

// What the page holds of the program: the lesson (the scene, its clock and
// how it is shown), a compositor per window and the scene driver's commands,
// behind calls the page's script can make. What the compositor reports changed is handed over at the page's size
// in device pixels, as the bytes a canvas takes, so that the page puts each
// area on its canvas as it is.
namespace velunor {
class Lesson;
}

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
    // The lesson shown in `language`, until a command asks for another.
    explicit Engine(Language language = DefaultLanguage);
    ~Engine();

    // What the page's controls and keys ask (see core/input/commands.h),
    // applied to the lesson; says what may have changed (Change flags). A
    // new language brings the page's words with it (pageDescription).
    unsigned apply(const Command& command);
    const Lesson& lesson() const;

    // Real time passed since the last call: `ms` milliseconds. Every tick due
    // in them runs, in order, at the playback's speed (none while paused);
    // whether they were a stall (a hidden tab, a sleeping laptop) the lesson
    // decides, by the same rule as on the desktop (see Lesson::pass). Returns
    // the real milliseconds until the next tick, or -1 when none is due
    // (paused, or no timer runs).
    int advance(int ms);
    int untilNextTick() const;

    // The page's words, sizes and keys (see pageDescription), in the page's
    // language; valid until the language changes.
    const std::string& pageDescription() const;
    // What the page shows of the lesson now, as one JSON object: position,
    // buttonEnabled, detailShown, takesInput, canStepBack, paused, speed (0
    // normal, 1 half, 2 quarter), labels, language (its code), thumbLeft
    // (where the selector's thumb begins, in its own pixels),
    // mainTimersRunning, held (heldBytes of each picture), and texts: what
    // the page's words say of the scene and its time, readout, value (the
    // selector's), band, circuit, characteristic (their descriptions),
    // timeState and shortTimeState, play and playHint (the pause button's
    // text and tooltip), speed and speedName (the speed button's text, and
    // its name for screen readers with its value), caption (what the strip
    // says of the scene, see core/lesson_texts.h). Valid until the next call
    // that changes the text.
    const std::string& state();
    // A number that changes whenever state() does (a tick mostly leaves it
    // as it was), so that the page reads the state only when it changed.
    unsigned stateVersion();

    // The voltage selector's parts, in its own pixels (see
    // core/scroll_bar_geometry.h): the part under `x` (its number in
    // ScrollBarPart), and the position nearest a thumb dragged to `left`.
    int selectorPartAt(double x) const;
    int positionForThumbAt(double left) const;

    // Brings the window's picture up to date and shows it at `scale` device
    // pixels a picture pixel (see Scaler): returns the device rectangles that
    // changed since the last call, all of them when `everything` is asked
    // for or the scale changed, cut into bands no taller than pixelsSize()
    // (whose area is at most BandPixels). Their pixels come from place(), as
    // many rectangles at a time as the engine's one buffer holds, so that
    // what it holds for them stays small however large the canvas; a new
    // scale lets go of what it held for the one before.
    static constexpr std::int64_t BandPixels = 1 << 18;
    const std::vector<Rect>& update(Window window, double scale, bool everything);
    const std::vector<Rect>& changed(Window window) const;  // as the last update gave them
    Size size(Window window) const;                         // of the picture, in its own pixels
    // Works out the device pixels of the last update's rectangles from
    // `first` on, as many as fit, side by side in pixels(); returns how many
    // (at least one while any is left). placed() gives where each lies in
    // it, left and top one after the other.
    int place(Window window, int first);
    const std::vector<int>& placed(Window window) const;
    // The buffer place() fills: pixelsSize() device pixels, row by row, each
    // as red, green, blue, alpha; the same while the scale stays.
    const std::uint8_t* pixels(Window window) const;
    Size pixelsSize(Window window) const;
    // What the window's canvas holds now: its buffer of pixels and the
    // scaler's taps (for the tests).
    std::size_t heldBytes(Window window) const;

    // The worksheet (see core/worksheet/worksheet.h) in the lesson's
    // language, with the guide's questions or without: laid out afresh and
    // kept until the next call or forgetWorksheet(); its texts, boxes and
    // pictures' places as JSON (sheetJson).
    const std::string& worksheet(bool questions);
    // The kept sheet's picture `index` (by its order on the sheet) as red,
    // green, blue, alpha bytes, one per picture pixel, row by row:
    // worksheetPictureSize() pixels; null when there is no such picture.
    // Valid until the next call.
    const std::uint8_t* worksheetPicture(int index);
    Size worksheetPictureSize() const;
    void forgetWorksheet();

    // One line of a driver script (without its line break).
    LineResult runLine(std::string_view line);
    const std::string& text() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace velunor::web
