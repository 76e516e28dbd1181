// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include "controls/form_description.h"
#include "main_window/carriers.h"
#include "main_window/voltage_steps.h"

#include <array>
#include <span>

// The main window: the band diagram of the junction with its carriers across
// the top, and below it the control panel (voltage read-out, voltage scroll
// bar, "Detail"), the circuit and the diode's characteristic.
class TForm1 : public controls::Form {
    Q_OBJECT
public:
    TForm1();
    ~TForm1() override;

    // The characteristic graphs for 0, 3, 6 and 9 V.
    controls::Picture* Image30 = nullptr;
    controls::Picture* Image32 = nullptr;
    controls::Picture* Image38 = nullptr;
    controls::Picture* Image39 = nullptr;

    // The band-diagram scene: the diagrams, the polarity signs, the carriers,
    // the letters "P" and "N".
    controls::Panel* Panel2 = nullptr;
    controls::Picture* Image1 = nullptr;  // 0 V diagram
    controls::Picture* Image2 = nullptr;  // 3 V
    controls::Picture* Image3 = nullptr;  // 6 V
    controls::Picture* Image4 = nullptr;  // 9 V
    controls::Picture* Image5 = nullptr;  // plus sign at the N end
    controls::Picture* Image6 = nullptr;  // minus sign at the P end
    // The carriers, group by group in slot order (see carriers.h).
    // N-side electrons, slots 1..12: the majority electrons' train.
    controls::Picture *Image16 = nullptr, *Image14 = nullptr, *Image15 = nullptr, *Image13 = nullptr,
                      *Image12 = nullptr, *Image23 = nullptr, *Image24 = nullptr, *Image25 = nullptr,
                      *Image26 = nullptr, *Image27 = nullptr, *Image28 = nullptr, *Image40 = nullptr;
    // P-side electrons, slots 13..15: the minority electrons.
    controls::Picture *Image31 = nullptr, *Image33 = nullptr, *Image34 = nullptr;
    // N-side holes, slots 16..18: the minority holes.
    controls::Picture *Image35 = nullptr, *Image36 = nullptr, *Image37 = nullptr;
    // P-side holes, slots 19..30: the majority holes' train.
    controls::Picture *Image11 = nullptr, *Image10 = nullptr, *Image9 = nullptr, *Image8 = nullptr,
                      *Image7 = nullptr, *Image22 = nullptr, *Image21 = nullptr, *Image20 = nullptr,
                      *Image19 = nullptr, *Image18 = nullptr, *Image17 = nullptr, *Image41 = nullptr;
    controls::Label* Label2 = nullptr;  // "P"
    controls::Label* Label3 = nullptr;  // "N"

    // The control panel.
    controls::Panel* Panel1 = nullptr;
    controls::Label* Label1 = nullptr;  // voltage read-out
    controls::ScrollBar* ScrollBar1 = nullptr;
    controls::Button* Button1 = nullptr;  // "Detail"

    // The circuit and the current-flow dash strips beside its wires.
    controls::Panel* Panel3 = nullptr;
    controls::Picture* Image29 = nullptr;
    controls::Picture *Image42 = nullptr, *Image43 = nullptr, *Image44 = nullptr, *Image45 = nullptr,
                      *Image46 = nullptr, *Image47 = nullptr;

    controls::Timer* Timer1 = nullptr;  // drift, 3 V and 6 V
    controls::Timer* Timer3 = nullptr;  // avalanche and dashes, 9 V

    // The band diagrams by voltage step, and the carriers by slot.
    std::array<controls::Picture*, 4> BandImages{};
    velunor::CarrierTable Carriers;

    void FormCreate();
    void ScrollBar1Change();
    void Button1Click();
    void Timer1Timer();
    void Timer3Timer();

    // Every picture control of the window, by name, for tools that report
    // the scene.
    static std::span<const controls::ControlDescription<TForm1>> description();
};

// The characteristic graphs by voltage step: each step shows its own.
inline constexpr std::array<controls::Picture* TForm1::*, velunor::VoltageSteps> CharacteristicGraphs{
    &TForm1::Image30, &TForm1::Image32, &TForm1::Image38, &TForm1::Image39};

// The one main window.
extern TForm1* Form1;

// The phase 0..7 of the current-flow dashes; advanced by every avalanche tick.
extern int FlowPhase;

// Puts every carrier on the band edges of the current voltage step and hides
// those outside the band window.
void PlaceCarriers();
