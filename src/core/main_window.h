// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include "core/carriers.h"
#include "core/controls.h"
#include "core/voltage_steps.h"

#include <array>
#include <span>

namespace velunor {

// The main window: the band diagram of the junction with its carriers across
// the top, and below it the control panel (voltage read-out, voltage scroll
// bar, "Detail"), the circuit and the diode's characteristic. Its controls
// keep the names the scene report gives them (`Form1.Image27`); the comment
// beside each says what it shows.
struct MainWindow {
    // The characteristic graphs for 0, 3, 6 and 9 V.
    Picture Image30, Image32, Image38, Image39;

    // The band-diagram scene: the diagrams, the polarity signs, the carriers,
    // the letters "P" and "N".
    Panel Panel2;
    Picture Image1;  // 0 V band diagram
    Picture Image2;  // 3 V
    Picture Image3;  // 6 V
    Picture Image4;  // 9 V
    Picture Image5;  // plus sign at the N end
    Picture Image6;  // minus sign at the P end
    // The carriers, group by group in slot order (see carriers.h).
    // N-side electrons, slots 1..12: the majority electrons' train. Image27,
    // Image23 and Image14 lead the avalanche's three groups; the others are
    // the electrons of the pairs they create.
    Picture Image16, Image14, Image15, Image13, Image12, Image23, Image24, Image25, Image26, Image27, Image28,
        Image40;
    // P-side electrons, slots 13..15: the minority electrons.
    Picture Image31, Image33, Image34;
    // N-side holes, slots 16..18: the minority holes.
    Picture Image35, Image36, Image37;
    // P-side holes, slots 19..30: the majority holes' train. Image18, Image22
    // and Image10 relay the avalanche's holes; the others are the holes of
    // the pairs.
    Picture Image11, Image10, Image9, Image8, Image7, Image22, Image21, Image20, Image19, Image18, Image17,
        Image41;
    Label Label2;  // "P"
    Label Label3;  // "N"

    // The control panel.
    Panel Panel1;
    Label Label1;          // voltage read-out, "Napětí: 0V" to "Napětí: 9V" (texts.h)
    ScrollBar ScrollBar1;  // the voltage step, 0..3
    Button Button1;        // "Detail", enabled at 9 V only

    // The circuit and the current-flow dash strips beside its wires.
    Panel Panel3;
    Picture Image29;  // the circuit: battery and diode in one loop
    Picture Image42, Image43;                    // dashes on the left and right wires
    Picture Image44, Image45, Image46, Image47;  // dashes on the top and bottom wires

    Timer Timer1;  // the drift, 3 V and 6 V
    Timer Timer3;  // the avalanche and the dashes, 9 V

    // The phase 0..7 of the current-flow dashes; advanced by every avalanche
    // tick, never reset.
    int FlowPhase = 0;

    // The window as it opens: every control as its table creates it, the
    // carriers lined up and placed for 0 V.
    MainWindow();

    // The carriers by slot, and the band diagram of each voltage step.
    CarrierTable Carriers();
    Picture& BandImage(int step);

    // Handlers.
    void FormCreate();
    void ScrollBar1Change();  // after the scroll bar's position changed
    void Timer1Timer();
    void Timer3Timer();

    // Puts every carrier on the band edges of the current voltage step and
    // hides those outside the band window.
    void PlaceCarriers();

    // Every control, in creation (= drawing) order.
    static std::span<const ControlDescription<MainWindow>> description();

    friend bool operator==(const MainWindow&, const MainWindow&) = default;
};

// The font of the window's controls that name none of their own.
inline constexpr FontDescription MainWindowFont{"MS Sans Serif", Typeface::Sans, 11, false};

// The characteristic graphs by voltage step: each step shows its own.
inline constexpr std::array<Picture MainWindow::*, VoltageSteps> CharacteristicGraphs{
    &MainWindow::Image30, &MainWindow::Image32, &MainWindow::Image38, &MainWindow::Image39};

}  // namespace velunor
