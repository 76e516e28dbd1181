// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "core/scene/main_window_scene.h"

#include "core/scene/avalanche.h"
#include "core/scene/drift.h"
#include "core/texts/scene_texts.h"

#include <stdexcept>
#include <string>

namespace velunor {
namespace {

using W = MainWindow;

// What each voltage step shows and runs besides its band diagram and its
// characteristic graph.
enum class LiningUp { None, Drift, Avalanche };
struct StepScene {
    bool signs;
    bool drift;      // the drift timer
    bool avalanche;  // the avalanche timer, "Detail" and the dashes
    LiningUp liningUp;
};

// clang-format off
constexpr std::array<StepScene, VoltageSteps> Scenes{{
    {false, false, false, LiningUp::None},
    {true, true, false, LiningUp::None},
    {true, true, false, LiningUp::Drift},
    {true, false, true, LiningUp::Avalanche},
}};
// clang-format on

// The dash strips move along their wire, 2 px per phase: those on the left
// and bottom wires forward, those on the right and top wires back, so that
// the dashes run anticlockwise round the loop. At phase zero each stands
// where the control table puts it.
enum class Along { Top, Left };
struct DashMotion {
    dashes::Strip strip;
    Along along;
    int direction;
};

// clang-format off
constexpr std::array<DashMotion, dashes::Count> DashMotions{{
    {dashes::LeftWire, Along::Top, +1},
    {dashes::RightWire, Along::Top, -1},
    {dashes::TopWireLeft, Along::Left, -1},
    {dashes::TopWireRight, Along::Left, -1},
    {dashes::BottomWireLeft, Along::Left, +1},
    {dashes::BottomWireRight, Along::Left, +1},
}};
// clang-format on

// A dash strip's `Top` or `Left` (the one it moves along) at phase zero.
int placeAtPhaseZero(const DashMotion& motion)
{
    const ControlProperties& placed = propertiesOf(MainWindow::description(), element<&W::currentDashes>(motion.strip));
    return motion.along == Along::Top ? placed.top : placed.left;
}

}  // namespace

MainWindow::MainWindow()
{
    buildControls(*this, description());
    // The captions are texts of the table (the window's table names no words).
    setLanguage(language);
    CarrierTable carriers = carrierTable();
    driftLiningUp(carriers);
    placeCarriers();
}

void MainWindow::setLanguage(Language newLanguage)
{
    language = newLanguage;
    voltageReadout.setCaption(voltageReadOut(language, voltageSelector.Position()));
    detailButton.caption = text(language, Message::DetailButton);
}

namespace {
Slot checkedSlot(int slot)
{
    if (slot <= slot::None || slot >= slot::End)
        throw std::out_of_range("no carrier in slot " + std::to_string(slot));
    return static_cast<Slot>(slot);
}
}  // namespace

Picture& MainWindow::carrier(int slot)
{
    return carrierField(checkedSlot(slot)).of(*this);
}

const Picture& MainWindow::carrier(int slot) const
{
    return carrierField(checkedSlot(slot)).of(*this);
}

CarrierTable MainWindow::carrierTable()
{
    CarrierTable carriers;
    for (int slot = 1; slot <= CarrierCount; ++slot)
        carriers[slot] = &carrier(slot);
    return carriers;
}

void MainWindow::applyVoltageStep()
{
    const int step = voltageSelector.Position();
    const StepScene& scene = Scenes.at(step);
    CarrierTable carriers = carrierTable();

    voltageReadout.setCaption(voltageReadOut(language, step));
    for (Picture& band : bandDiagrams)
        band.hide();
    bandDiagrams.at(step).show();
    for (Picture& graph : characteristicGraphs)
        graph.hide();
    characteristicGraphs.at(step).show();
    plusSign.setVisible(scene.signs);
    minusSign.setVisible(scene.signs);
    driftTimer.setEnabled(scene.drift);
    avalancheTimer.setEnabled(scene.avalanche);
    detailButton.setEnabled(scene.avalanche);

    switch (scene.liningUp) {
    case LiningUp::Drift: driftLiningUp(carriers); break;
    case LiningUp::Avalanche: avalancheLiningUp(carriers); break;
    case LiningUp::None:
        // Trains that the avalanche left outside their drift runs would never
        // be sent back by the drift: the drift rebuilds them first.
        if (scene.drift && trainsOutOfDriftRange(carriers))
            driftLiningUp(carriers);
        break;
    }
    placeCarriers();

    for (Picture& strip : currentDashes)
        strip.setVisible(scene.avalanche);
}

void MainWindow::advanceDrift()
{
    CarrierTable carriers = carrierTable();
    driftMove(carriers);
    placeCarriers();
}

void MainWindow::advanceAvalanche()
{
    CarrierTable carriers = carrierTable();
    dashPhase = (dashPhase + 1) % FlowPhases;
    avalancheMove(carriers);
    applySpacingRules(carriers);
    avalancheSendBack(carriers);
    placeCarriers();
    createPairs(carriers);

    for (const DashMotion& motion : DashMotions) {
        Picture& strip = currentDashes.at(motion.strip);
        const int place = placeAtPhaseZero(motion) + motion.direction * DashStep * dashPhase;
        if (motion.along == Along::Top)
            strip.setTop(place);
        else
            strip.setLeft(place);
    }
}

void MainWindow::placeCarriers()
{
    CarrierTable carriers = carrierTable();
    placeOnBandEdges(carriers, voltageSelector.Position());
}

}  // namespace velunor
