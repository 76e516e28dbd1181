// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include "core/scene/carriers.h"
#include "core/scene/control_table.h"
#include "core/scene/voltage_steps.h"
#include "core/texts/texts.h"

#include <array>
#include <span>

namespace velunor {

// The current-flow dash strips beside the circuit's wires, by their place in
// `MainWindow::currentDashes`.
namespace dashes {
enum Strip : int { LeftWire, RightWire, TopWireLeft, TopWireRight, BottomWireLeft, BottomWireRight, Count };
}  // namespace dashes

// The main window: the band diagram of the junction with its carriers across
// the top, and below it the control panel (voltage read-out, voltage scroll
// bar, "Detail"), the circuit and the diode's characteristic. Its table
// (`description()`) gives each control the name the scene report knows it by.
struct MainWindow {
    // The characteristic graph of each voltage step (0, 3, 6 and 9 V).
    std::array<Picture, VoltageSteps> characteristicGraphs;

    // The band-diagram scene: the diagrams, the polarity signs, the carriers,
    // the letters "P" and "N".
    Panel bandPanel;
    std::array<Picture, VoltageSteps> bandDiagrams;  // by voltage step
    Picture plusSign;                                // at the N end
    Picture minusSign;                               // at the P end
    // The carriers, group by group in slot order (see carriers.h).
    std::array<Picture, NSideElectrons.size()> nSideElectrons;  // the majority electrons' train
    std::array<Picture, PSideElectrons.size()> pSideElectrons;  // the minority electrons
    std::array<Picture, NSideHoles.size()> nSideHoles;          // the minority holes
    std::array<Picture, PSideHoles.size()> pSideHoles;          // the majority holes' train
    Label letterP;
    Label letterN;

    // The control panel.
    Panel controlPanel;
    Label voltageReadout;       // "Napětí: 0V" to "Napětí: 9V" (texts.h), in `language`
    ScrollBar voltageSelector;  // the voltage step, 0..3
    Button detailButton;        // "Detail", enabled at 9 V only

    // The circuit and the current-flow dash strips beside its wires.
    Panel circuitPanel;
    Picture circuit;                                   // battery and diode in one loop
    std::array<Picture, dashes::Count> currentDashes;  // by `dashes::Strip`

    Timer driftTimer;      // the drift, 3 V and 6 V
    Timer avalancheTimer;  // the avalanche and the dashes, 9 V

    // The language of the read-out and "Detail".
    Language language = DefaultLanguage;

    // The phase 0..7 of the current-flow dashes; advanced by every avalanche
    // tick, never reset.
    int dashPhase = 0;

    // The window as it opens: every control as its table creates it, the
    // carriers lined up for the drift and placed for 0 V.
    MainWindow();

    // A carrier by its slot, 1..30.
    Picture& carrier(int slot);
    const Picture& carrier(int slot) const;
    // All carriers by slot.
    CarrierTable carrierTable();

    // The read-out and "Detail" in `language` from now on; nothing else changes.
    void setLanguage(Language newLanguage);

    // Handlers.
    void applyVoltageStep();  // after the scroll bar's position changed
    void advanceDrift();      // a tick of the drift timer
    void advanceAvalanche();  // a tick of the avalanche timer

    // Puts every carrier on the band edges of the current voltage step and
    // hides those outside the band window.
    void placeCarriers();

    // Every control, in creation (= drawing) order.
    static std::span<const ControlDescription<MainWindow>> description();

    friend bool operator==(const MainWindow&, const MainWindow&) = default;
};
// Where the window keeps the carrier of `slot`: in the array of its group.
constexpr ControlField<MainWindow, Picture> carrierField(Slot slot)
{
    using W = MainWindow;
    if (NSideElectrons.contains(slot))
        return element<&W::nSideElectrons>(slot - NSideElectrons.first);
    if (PSideElectrons.contains(slot))
        return element<&W::pSideElectrons>(slot - PSideElectrons.first);
    if (NSideHoles.contains(slot))
        return element<&W::nSideHoles>(slot - NSideHoles.first);
    return element<&W::pSideHoles>(slot - PSideHoles.first);
}

// The font of the window's controls that name none of their own.
inline constexpr FontDescription MainWindowFont{"MS Sans Serif", Typeface::Sans, 11, false};

}  // namespace velunor
