// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include "controls/form_description.h"

#include <span>

// The detail window: a close-up of the junction's steep band edges at 9 V,
// playing one impact-ionisation event over and over. A primary electron runs
// down the conduction-band edge; at a fixed point it lifts a new electron out
// of the valence band (the red arrow flashes) and leaves a hole behind.
class TForm2 : public controls::Form {
    Q_OBJECT
public:
    TForm2();
    ~TForm2() override;

    controls::Picture* Image1 = nullptr;  // the primary electron
    controls::Timer* Timer1 = nullptr;
    controls::Picture* Image2 = nullptr;  // the close-up
    controls::Picture* Image3 = nullptr;  // the close-up with the arrow
    controls::Panel* Panel1 = nullptr;
    controls::Picture* Image4 = nullptr;  // the new electron
    controls::Picture* Image5 = nullptr;  // the hole

    void Form2Show();
    void Form2Close();
    void Timer1Timer();

    static std::span<const controls::ControlDescription<TForm2>> description();
};

// The one detail window.
extern TForm2* Form2;

// Sets the `Top` of the three sprites from their `Left`: the electrons along
// the conduction-band edge, the hole along the valence-band edge.
void PlaceDetailCarriers();
