// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include "core/scene/control_table.h"

#include <span>

namespace velunor {

// The detail window: a close-up of the junction's steep band edges at 9 V,
// playing one impact-ionisation event over and over. A primary electron runs
// down the conduction-band edge; at a fixed point it lifts a new electron out
// of the valence band (the red arrow flashes) and leaves a hole behind. It is
// created hidden and shown modally over the main window. Its table
// (`description()`) gives each control the name the scene report knows it by.
struct DetailWindow {
    Picture primaryElectron;
    Timer closeUpTimer;  // the close-up's tick, 50 ms, running while the window is shown
    Picture closeUp;
    Picture closeUpWithArrow;
    Panel closeUpPanel;
    Picture newElectron;
    Picture hole;

    bool shown = false;

    // Hidden, with every control as its table creates it.
    DetailWindow();

    // Handlers.
    void startCloseUp();    // each time the window is shown, before it is painted
    void stopCloseUp();     // when it is asked to close; it then hides
    void advanceCloseUp();  // a tick of the close-up's timer

    // Sets the `Top` of the three sprites from their `Left`: the electrons
    // along the conduction-band edge, the hole along the valence-band edge.
    void placeCloseUpCarriers();

    // Whether any sign of the impact shows: the red arrow, or the new pair
    // held at its creation point below the valence-band edge.
    bool impactShown() const;

    static std::span<const ControlDescription<DetailWindow>> description();

    friend bool operator==(const DetailWindow&, const DetailWindow&) = default;
};

}  // namespace velunor
