// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include "core/scene/detail_window_scene.h"
#include "core/scene/main_window_scene.h"
#include "core/scene/scroll_keys.h"

namespace velunor {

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

    // The voltage scroll bar's thumb, arrows, track, wheel or keys asking for
    // a position: clamped to the scroll bar's range; each real change applies
    // the new voltage step once.
    void setPosition(int position);
    void pressKey(ScrollKey key);

    // "Detail": shows the detail window modally, when the button is enabled.
    void openDetail();
    // The detail window's close box: its close handler runs, then it hides.
    void closeDetail();

    // One elapsed interval of every running timer of the main window, in
    // creation order (the drift's, then the avalanche's), or of the detail
    // window's.
    void fireMainTimers();
    void fireDetailTimer();

    // The words the windows show (the read-out, "Detail") in `language`:
    // no input, and nothing else changes.
    void setLanguage(Language language) { main.setLanguage(language); }
    Language language() const { return main.language; }

    friend bool operator==(const Scene&, const Scene&) = default;
};

}  // namespace velunor
