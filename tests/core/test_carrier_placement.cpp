// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
// Where the carriers stand: the lining-up at creation, the band edges they
// are placed on, and the window's control table.
#include <gtest/gtest.h>

#include "core/scene/carriers.h"
#include "core/scene/main_window_scene.h"
#include "core/scene/scene.h"

#include <string>
#include <variant>
#include <vector>

namespace {

using velunor::MainWindow;
using velunor::Picture;

struct SlotState {
    int slot;
    int left;
    int top;
    bool shown;
};

// Every carrier right after the window is created, at 0 V.
// clang-format off
constexpr SlotState AfterCreation[] = {
    {1, 436, 165, true},  {2, 466, 182, true},  {3, 496, 182, true},  {4, 526, 182, true},
    {5, 556, 182, true},  {6, 586, 182, true},  {7, 616, 182, true},  {8, 646, 182, true},
    {9, 676, 182, true},  {10, 706, 182, true}, {11, 736, 182, true}, {12, 766, 182, false},
    {13, 124, 154, true}, {14, 244, 154, true}, {15, 364, 154, true}, {16, 528, 236, true},
    {17, 648, 236, true}, {18, 768, 236, false}, {19, 435, 230, true}, {20, 405, 209, true},
    {21, 375, 208, true}, {22, 345, 208, true}, {23, 315, 208, true}, {24, 285, 208, true},
    {25, 255, 208, true}, {26, 225, 208, true}, {27, 195, 208, true}, {28, 165, 208, true},
    {29, 135, 208, true}, {30, 105, 208, true},
};
// clang-format on

TEST(CarrierPlacement, CreationLinesTheTrainsUpAndPlacesEveryCarrier)
{
    MainWindow window;
    velunor::CarrierTable carriers = window.carrierTable();
    for (const SlotState& expected : AfterCreation) {
        SCOPED_TRACE(testing::Message() << "slot " << expected.slot);
        EXPECT_EQ(carriers[expected.slot]->Left(), expected.left);
        EXPECT_EQ(carriers[expected.slot]->Top(), expected.top);
        EXPECT_EQ(carriers[expected.slot]->Visible(), expected.shown);
    }
}

// The name the scene report gives the picture at `picture`.
std::string reportNameOf(const MainWindow& window, const Picture* picture)
{
    for (const auto& description : MainWindow::description())
        if (const auto* field = std::get_if<velunor::ControlField<MainWindow, Picture>>(&description.field);
            field && &field->of(window) == picture)
            return description.properties.reportName;
    return "(not in the table)";
}

// The slot order, which the rule tables rely on, and the arrays by voltage
// step are the controls the scene report has always named so.
TEST(CarrierPlacement, SlotsAndStepsHoldTheControlsTheReportNames)
{
    const MainWindow window;
    // clang-format off
    const char* const bySlot[] = {
        "Image16", "Image14", "Image15", "Image13", "Image12", "Image23", "Image24", "Image25", "Image26", "Image27",
        "Image28", "Image40", "Image31", "Image33", "Image34", "Image35", "Image36", "Image37", "Image11", "Image10",
        "Image9",  "Image8",  "Image7",  "Image22", "Image21", "Image20", "Image19", "Image18", "Image17", "Image41",
    };
    // clang-format on
    for (int slot = 1; slot <= velunor::CarrierCount; ++slot)
        EXPECT_EQ(reportNameOf(window, &window.carrier(slot)), bySlot[slot - 1]) << "slot " << slot;
    EXPECT_EQ(reportNameOf(window, &window.carrier(velunor::slot::AvalancheLead1)), "Image27");
    EXPECT_EQ(reportNameOf(window, &window.carrier(velunor::slot::RelayHole3)), "Image10");

    const char* const bandsByStep[] = {"Image1", "Image2", "Image3", "Image4"};
    const char* const graphsByStep[] = {"Image30", "Image32", "Image38", "Image39"};
    for (int step = 0; step < velunor::VoltageSteps; ++step) {
        EXPECT_EQ(reportNameOf(window, &window.bandDiagrams[step]), bandsByStep[step]) << "step " << step;
        EXPECT_EQ(reportNameOf(window, &window.characteristicGraphs[step]), graphsByStep[step]) << "step " << step;
    }
}

// The table holds the places the window opens with, so that what is drawn
// from the table alone (before any handler ran) is the window as it opens.
TEST(CarrierPlacement, TheControlTableHoldsThePlacesTheWindowOpensWith)
{
    const MainWindow window;
    for (const auto& description : MainWindow::description()) {
        const auto* field = std::get_if<velunor::ControlField<MainWindow, Picture>>(&description.field);
        if (!field)
            continue;
        const Picture& opened = field->of(window);
        SCOPED_TRACE(description.properties.reportName);
        EXPECT_EQ(description.properties.left, opened.Left());
        EXPECT_EQ(description.properties.top, opened.Top());
    }
}

struct Placement {
    int step;
    int slot;
    int left;
    int top;
    bool shown;
};

// Band window, ramp ends and rounding (an exact half goes to the even number).
// clang-format off
constexpr Placement Placements[] = {
    // the band window, at every step
    {0, 5, 89, 154, false}, {0, 5, 90, 154, true}, {0, 5, 765, 182, true}, {0, 5, 766, 182, false},
    {3, 25, 89, 138, false}, {3, 25, 90, 138, true}, {3, 25, 765, 309, true}, {3, 25, 766, 309, false},
    // N-side electrons: 420 on E_P, 460 on E_N from the ramp, 461 from the flat rule
    {0, 2, 420, 154, true}, {0, 2, 460, 182, true}, {0, 2, 461, 182, true},
    {1, 2, 420, 130, true}, {1, 2, 460, 208, true}, {1, 2, 461, 208, true},
    {2, 2, 420, 108, true}, {2, 2, 460, 231, true}, {2, 2, 461, 231, true},
    {3, 2, 420, 84, true},  {3, 2, 460, 255, true}, {3, 2, 461, 255, true},
    // P-side holes: 403 on H_P from the flat rule, 404 from the ramp, 444 on H_N
    {0, 22, 403, 208, true}, {0, 22, 404, 208, true}, {0, 22, 444, 236, true},
    {1, 22, 403, 184, true}, {1, 22, 404, 184, true}, {1, 22, 444, 262, true},
    {2, 22, 403, 162, true}, {2, 22, 404, 162, true}, {2, 22, 444, 285, true},
    {3, 22, 403, 138, true}, {3, 22, 404, 138, true}, {3, 22, 444, 309, true},
    // rounding
    {0, 1, 436, 165, true}, {0, 3, 425, 158, true}, {0, 3, 435, 164, true},
    {0, 19, 435, 230, true}, {0, 20, 405, 209, true},
    {1, 3, 430, 150, true}, {1, 3, 450, 188, true},
    {3, 3, 440, 170, true}, {3, 20, 424, 224, true},
    // minority carriers keep their flat level wherever they are
    {3, 13, 430, 84, true}, {3, 17, 420, 309, true},
    // past the ramp's outer end (only just after the avalanche lining-up):
    // the carrier stays on the flat level of that side
    {3, 1, 390, 84, true}, {3, 1, 410, 84, true}, {3, 19, 474, 309, true},
};
// clang-format on

TEST(CarrierPlacement, CarriersFollowTheBandEdges)
{
    MainWindow window;
    velunor::CarrierTable carriers = window.carrierTable();
    for (const Placement& p : Placements) {
        SCOPED_TRACE(testing::Message() << "step " << p.step << ", slot " << p.slot << " at " << p.left);
        carriers[p.slot]->setLeft(p.left);
        velunor::placeOnBandEdges(carriers, p.step);
        EXPECT_EQ(carriers[p.slot]->Left(), p.left);
        EXPECT_EQ(carriers[p.slot]->Top(), p.top);
        EXPECT_EQ(carriers[p.slot]->Visible(), p.shown);
    }
}

TEST(CarrierPlacement, PlacingTwiceChangesNothing)
{
    velunor::Scene scene;
    scene.setPosition(2);
    const MainWindow first = scene.main;
    scene.main.placeCarriers();
    EXPECT_EQ(scene.main, first);
}

TEST(CarrierPlacement, ASharedExtremeLeavesTheHeadWhereItIs)
{
    MainWindow window;
    velunor::CarrierTable carriers = window.carrierTable();
    // Two P-side electrons share the smallest Left, two N-side holes the largest.
    carriers.setLeft(13, 200);
    carriers.setLeft(14, 200);
    carriers.setLeft(15, 300);
    carriers.setLeft(16, 700);
    carriers.setLeft(17, 700);
    carriers.setLeft(18, 600);
    carriers.setLeft(1, 450);
    carriers.setLeft(19, 430);
    velunor::driftLiningUp(carriers);
    for (int n = 1; n <= 12; ++n)
        EXPECT_EQ(carriers.left(n), 450 + 30 * (n - 1)) << "slot " << n;
    for (int n = 19; n <= 30; ++n)
        EXPECT_EQ(carriers.left(n), 430 - 30 * (n - 19)) << "slot " << n;
}

}  // namespace
