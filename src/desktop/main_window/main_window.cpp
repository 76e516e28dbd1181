// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "main_window/main_window.h"

#include "detail_window/detail_window.h"
#include "main_window/avalanche.h"
#include "main_window/drift.h"
#include "main_window/voltage_steps.h"

TForm1* Form1 = nullptr;
int FlowPhase = 0;

namespace {

using F = TForm1;

constexpr controls::FontDescription WindowFont{"MS Sans Serif", controls::Typeface::Sans, 11, false};

// What each voltage step shows and runs besides its band diagram and its
// characteristic graph.
enum class LiningUp { None, Drift, Avalanche };
struct StepScene {
    bool signs;
    bool drift;      // Timer1
    bool avalanche;  // Timer3, "Detail" and the dashes
    LiningUp liningUp;
};

constexpr std::array<StepScene, velunor::VoltageSteps> Scenes{{
    {false, false, false, LiningUp::None},
    {true, true, false, LiningUp::None},
    {true, true, false, LiningUp::Drift},
    {true, false, true, LiningUp::Avalanche},
}};

constexpr std::array BandDiagrams{&F::Image1, &F::Image2, &F::Image3, &F::Image4};

// The carriers' controls by slot, slot 1 first.
#define VELUNOR_CARRIER_CONTROL(control) &F::control,
constexpr std::array<controls::Picture* F::*, velunor::CarrierCount> Slots{
    VELUNOR_CARRIER_SLOTS(VELUNOR_CARRIER_CONTROL)};
#undef VELUNOR_CARRIER_CONTROL

// The dash strips move along their wire, 2 px per phase: those on the left
// and bottom wires forward, those on the right and top wires back, so that
// the dashes run anticlockwise round the loop. At phase zero each stands
// where the control table puts it.
enum class Along { Top, Left };
struct DashStrip {
    controls::Picture* F::*strip;
    Along along;
    int direction;
};

constexpr std::array<DashStrip, 6> DashStrips{{
    {&F::Image42, Along::Top, +1},
    {&F::Image43, Along::Top, -1},
    {&F::Image44, Along::Left, -1},
    {&F::Image45, Along::Left, -1},
    {&F::Image46, Along::Left, +1},
    {&F::Image47, Along::Left, +1},
}};

// Each dash strip's `Top` or `Left` (the one it moves along) at phase zero.
const std::array<int, DashStrips.size()>& placesAtPhaseZero()
{
    static const std::array<int, DashStrips.size()> places = [] {
        std::array<int, DashStrips.size()> found{};
        for (std::size_t i = 0; i < DashStrips.size(); ++i) {
            const auto& placed = controls::propertiesOf(TForm1::description(), DashStrips[i].strip);
            found[i] = DashStrips[i].along == Along::Top ? placed.top : placed.left;
        }
        return found;
    }();
    return places;
}

}  // namespace

TForm1::TForm1()
{
    Form1 = this;
    setCaption(QStringLiteral("Velunor"));
    client()->setFont(controls::makeFont(WindowFont));
    controls::buildControls(*this, description());
    fitClientToControls();
    setDesignedPlace(74, 35);

    ScrollBar1->OnChange = [this] { ScrollBar1Change(); };
    Button1->OnClick = [this] { Button1Click(); };
    Timer1->OnTimer = [this] { Timer1Timer(); };
    Timer3->OnTimer = [this] { Timer3Timer(); };
    ScrollBar1->setFocus();

    FormCreate();
}

TForm1::~TForm1()
{
    if (Form1 == this)
        Form1 = nullptr;
}

void TForm1::FormCreate()
{
    for (std::size_t step = 0; step < BandDiagrams.size(); ++step)
        BandImages[step] = this->*BandDiagrams[step];
    for (int slot = 1; slot <= velunor::CarrierCount; ++slot)
        Carriers[slot] = this->*Slots[slot - 1];
    velunor::driftLiningUp(Carriers);
    PlaceCarriers();
}

void TForm1::ScrollBar1Change()
{
    const int step = ScrollBar1->Position();
    const StepScene& scene = Scenes.at(step);

    Label1->setCaption(QStringLiteral("Napětí: %1V").arg(velunor::VoltsPerStep * step));
    for (controls::Picture* band : BandImages)
        band->hide();
    BandImages[step]->show();
    for (auto graph : CharacteristicGraphs)
        (this->*graph)->hide();
    (this->*CharacteristicGraphs.at(step))->show();
    Image5->setVisible(scene.signs);
    Image6->setVisible(scene.signs);
    Timer1->setEnabled(scene.drift);
    Timer3->setEnabled(scene.avalanche);
    Button1->setEnabled(scene.avalanche);

    switch (scene.liningUp) {
    case LiningUp::Drift:
        velunor::driftLiningUp(Carriers);
        break;
    case LiningUp::Avalanche:
        velunor::avalancheLiningUp(Carriers);
        break;
    case LiningUp::None:
        // Trains that the avalanche left outside their drift runs would never
        // be sent back by the drift: the drift rebuilds them first.
        if (scene.drift && velunor::trainsOutOfDriftRange(Carriers))
            velunor::driftLiningUp(Carriers);
        break;
    }
    PlaceCarriers();

    for (const DashStrip& strip : DashStrips)
        (this->*strip.strip)->setVisible(scene.avalanche);
}

void TForm1::Button1Click()
{
    if (Form2)
        Form2->ShowModal();
}

void TForm1::Timer1Timer()
{
    velunor::driftMove(Carriers);
    PlaceCarriers();
}

void TForm1::Timer3Timer()
{
    FlowPhase = (FlowPhase + 1) % velunor::FlowPhases;
    velunor::avalancheMove(Carriers);
    velunor::applySpacingRules(Carriers);
    velunor::avalancheSendBack(Carriers);
    PlaceCarriers();
    velunor::createPairs(Carriers);

    for (std::size_t i = 0; i < DashStrips.size(); ++i) {
        const DashStrip& strip = DashStrips[i];
        controls::Picture* control = this->*strip.strip;
        const int place = placesAtPhaseZero()[i] + strip.direction * velunor::DashStep * FlowPhase;
        if (strip.along == Along::Top)
            control->setTop(place);
        else
            control->setLeft(place);
    }
}

void PlaceCarriers()
{
    velunor::placeCarriers(Form1->Carriers, Form1->ScrollBar1->Position());
}
