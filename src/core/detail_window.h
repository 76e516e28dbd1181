// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include "core/controls.h"

#include <span>

namespace velunor {

// The detail window: a close-up of the junction's steep band edges at 9 V,
// playing one impact-ionisation event over and over. A primary electron runs
// down the conduction-band edge; at a fixed point it lifts a new electron out
// of the valence band (the red arrow flashes) and leaves a hole behind. It is
// created hidden and shown modally over the main window.
struct DetailWindow {
    Picture Image1;  // the primary electron
    Timer Timer1;    // the close-up's tick, 50 ms, running while the window is shown
    Picture Image2;  // the close-up
    Picture Image3;  // the close-up with the arrow
    Panel Panel1;
    Picture Image4;  // the new electron
    Picture Image5;  // the hole

    bool shown = false;

    // Hidden, with every control as its table creates it.
    DetailWindow();

    // Handlers.
    void Form2Show();   // each time the window is shown, before it is painted
    void Form2Close();  // when it is asked to close; it then hides
    void Timer1Timer();

    // Sets the `Top` of the three sprites from their `Left`: the electrons
    // along the conduction-band edge, the hole along the valence-band edge.
    void PlaceDetailCarriers();

    static std::span<const ControlDescription<DetailWindow>> description();

    friend bool operator==(const DetailWindow&, const DetailWindow&) = default;
};

}  // namespace velunor
