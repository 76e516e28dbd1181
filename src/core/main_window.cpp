// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "core/main_window.h"

#include "core/avalanche.h"
#include "core/drift.h"
#include "core/texts/scene_texts.h"

#include <string>

namespace velunor {
namespace {

using W = MainWindow;

// What each voltage step shows and runs besides its band diagram and its
// characteristic graph.
enum class LiningUp { None, Drift, Avalanche };
struct StepScene {
    bool signs;
    bool drift;      // Timer1
    bool avalanche;  // Timer3, "Detail" and the dashes
    LiningUp liningUp;
};

constexpr std::array<StepScene, VoltageSteps> Scenes{{
    {false, false, false, LiningUp::None},
    {true, true, false, LiningUp::None},
    {true, true, false, LiningUp::Drift},
    {true, false, true, LiningUp::Avalanche},
}};

constexpr std::array BandDiagrams{&W::Image1, &W::Image2, &W::Image3, &W::Image4};

// The carriers' controls by slot, slot 1 first.
#define VELUNOR_CARRIER_CONTROL(control) &W::control,
constexpr std::array<Picture W::*, CarrierCount> Slots{VELUNOR_CARRIER_SLOTS(VELUNOR_CARRIER_CONTROL)};
#undef VELUNOR_CARRIER_CONTROL

// The dash strips move along their wire, 2 px per phase: those on the left
// and bottom wires forward, those on the right and top wires back, so that
// the dashes run anticlockwise round the loop. At phase zero each stands
// where the control table puts it.
enum class Along { Top, Left };
struct DashStrip {
    Picture W::* strip;
    Along along;
    int direction;
};

constexpr std::array<DashStrip, 6> DashStrips{{
    {&W::Image42, Along::Top, +1},
    {&W::Image43, Along::Top, -1},
    {&W::Image44, Along::Left, -1},
    {&W::Image45, Along::Left, -1},
    {&W::Image46, Along::Left, +1},
    {&W::Image47, Along::Left, +1},
}};

// A dash strip's `Top` or `Left` (the one it moves along) at phase zero.
int placeAtPhaseZero(const DashStrip& strip)
{
    const ControlProperties& placed = propertiesOf(MainWindow::description(), strip.strip);
    return strip.along == Along::Top ? placed.top : placed.left;
}

}  // namespace

MainWindow::MainWindow()
{
    buildControls(*this, description());
    // The captions are texts of the table (the window's table names no words).
    Label1.setCaption(voltageReadOut(DefaultLanguage, 0));
    Button1.caption = text(DefaultLanguage, Message::DetailButton);
    FormCreate();
}

CarrierTable MainWindow::Carriers()
{
    CarrierTable carriers;
    for (int slot = 1; slot <= CarrierCount; ++slot)
        carriers[slot] = &(this->*Slots[slot - 1]);
    return carriers;
}

Picture& MainWindow::BandImage(int step)
{
    return this->*BandDiagrams.at(step);
}

void MainWindow::FormCreate()
{
    CarrierTable carriers = Carriers();
    driftLiningUp(carriers);
    PlaceCarriers();
}

void MainWindow::ScrollBar1Change()
{
    const int step = ScrollBar1.Position();
    const StepScene& scene = Scenes.at(step);
    CarrierTable carriers = Carriers();

    Label1.setCaption(voltageReadOut(DefaultLanguage, step));
    for (Picture W::* band : BandDiagrams)
        (this->*band).hide();
    BandImage(step).show();
    for (Picture W::* graph : CharacteristicGraphs)
        (this->*graph).hide();
    (this->*CharacteristicGraphs.at(step)).show();
    Image5.setVisible(scene.signs);
    Image6.setVisible(scene.signs);
    Timer1.setEnabled(scene.drift);
    Timer3.setEnabled(scene.avalanche);
    Button1.setEnabled(scene.avalanche);

    switch (scene.liningUp) {
    case LiningUp::Drift:
        driftLiningUp(carriers);
        break;
    case LiningUp::Avalanche:
        avalancheLiningUp(carriers);
        break;
    case LiningUp::None:
        // Trains that the avalanche left outside their drift runs would never
        // be sent back by the drift: the drift rebuilds them first.
        if (scene.drift && trainsOutOfDriftRange(carriers))
            driftLiningUp(carriers);
        break;
    }
    PlaceCarriers();

    for (const DashStrip& strip : DashStrips)
        (this->*strip.strip).setVisible(scene.avalanche);
}

void MainWindow::Timer1Timer()
{
    CarrierTable carriers = Carriers();
    driftMove(carriers);
    PlaceCarriers();
}

void MainWindow::Timer3Timer()
{
    CarrierTable carriers = Carriers();
    FlowPhase = (FlowPhase + 1) % FlowPhases;
    avalancheMove(carriers);
    applySpacingRules(carriers);
    avalancheSendBack(carriers);
    PlaceCarriers();
    createPairs(carriers);

    for (const DashStrip& strip : DashStrips) {
        Picture& control = this->*strip.strip;
        const int place = placeAtPhaseZero(strip) + strip.direction * DashStep * FlowPhase;
        if (strip.along == Along::Top)
            control.setTop(place);
        else
            control.setLeft(place);
    }
}

void MainWindow::PlaceCarriers()
{
    CarrierTable carriers = Carriers();
    placeCarriers(carriers, ScrollBar1.Position());
}

}  // namespace velunor
