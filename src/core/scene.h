// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include "core/detail_window.h"
#include "core/main_window.h"

namespace velunor {

// The keys the voltage scroll bar answers to.
enum class ScrollKey { Left, Right, Up, Down, PageUp, PageDown, Home, End };

// Where a key moves the scroll bar, within 0..max: the arrows and Page
// Up/Down by one step (left and up towards 0), Home to 0 and End to max.
int positionAfterKey(const ScrollBar& scrollBar, ScrollKey key);

// The whole scene of the program: both windows and everything they show, as
// one value with no ties to anything outside it. It is made as the program
// starts (the main window at 0 V, the detail window hidden), and changes only
// through the calls below, each of which runs the handlers the program runs
// for that input. Two scenes can be copied and compared; a front-end shows
// one, and a test or a tool may keep several side by side.
class Scene {
public:
    MainWindow main;
    DetailWindow detail;

    // While the detail window is shown modally the main window takes no
    // input: its scroll bar and "Detail" ignore every call below but the
    // timers'. Its timers go on.
    bool mainWindowTakesInput() const { return !detail.shown; }

    // The scroll bar's thumb, arrows, track, wheel or keys asking for a
    // position: clamped to the scroll bar's range; each real change runs its
    // change handler once.
    void setPosition(int position);
    void pressKey(ScrollKey key);

    // "Detail": shows the detail window modally, when the button is enabled.
    void Button1Click();
    // The detail window's close box: its close handler runs, then it hides.
    void closeDetail();

    // One elapsed interval of every running timer of the main window, in
    // creation order (Timer1, then Timer3), or of the detail window's.
    void fireMainTimers();
    void fireDetailTimer();

    friend bool operator==(const Scene&, const Scene&) = default;
};

}  // namespace velunor
