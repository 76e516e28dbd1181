// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "main_window_fixture.h"

#include "main_window/carriers.h"

namespace {

struct SlotState {
    int slot;
    int left;
    int top;
    bool shown;
};

// Every carrier right after the window is created, at 0 V.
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

TEST_F(Form1Test, CreationLinesTheTrainsUpAndPlacesEveryCarrier)
{
    for (const SlotState& expected : AfterCreation) {
        SCOPED_TRACE(testing::Message() << "slot " << expected.slot);
        EXPECT_EQ(slot(expected.slot)->Left(), expected.left);
        EXPECT_EQ(slot(expected.slot)->Top(), expected.top);
        EXPECT_EQ(slot(expected.slot)->Visible(), expected.shown);
    }
}

TEST_F(Form1Test, SlotsHoldTheirControls)
{
    EXPECT_EQ(form->Carriers[1], form->Image16);
    EXPECT_EQ(form->Carriers[12], form->Image40);
    EXPECT_EQ(form->Carriers[13], form->Image31);
    EXPECT_EQ(form->Carriers[18], form->Image37);
    EXPECT_EQ(form->Carriers[19], form->Image11);
    EXPECT_EQ(form->Carriers[30], form->Image41);
    EXPECT_EQ(form->BandImages[0], form->Image1);
    EXPECT_EQ(form->BandImages[3], form->Image4);
}

struct Placement {
    int step;
    int slot;
    int left;
    int top;
    bool shown;
};

// Band window, ramp ends and rounding (an exact half goes to the even number).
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

TEST_F(Form1Test, PlaceCarriersFollowsTheBandEdges)
{
    for (const Placement& p : Placements) {
        SCOPED_TRACE(testing::Message() << "step " << p.step << ", slot " << p.slot << " at " << p.left);
        slot(p.slot)->setLeft(p.left);
        velunor::placeCarriers(form->Carriers, p.step);
        EXPECT_EQ(slot(p.slot)->Left(), p.left);
        EXPECT_EQ(slot(p.slot)->Top(), p.top);
        EXPECT_EQ(slot(p.slot)->Visible(), p.shown);
    }
}

TEST_F(Form1Test, PlacingTwiceChangesNothing)
{
    setStep(2);
    std::vector<QRect> first;
    for (int n = 1; n <= velunor::CarrierCount; ++n)
        first.push_back(QRect(slot(n)->pos(), QSize(slot(n)->Visible(), 0)));
    PlaceCarriers();
    for (int n = 1; n <= velunor::CarrierCount; ++n)
        EXPECT_EQ(QRect(slot(n)->pos(), QSize(slot(n)->Visible(), 0)), first[n - 1]) << "slot " << n;
}

TEST_F(Form1Test, ASharedExtremeLeavesTheHeadWhereItIs)
{
    // Two P-side electrons share the smallest Left, two N-side holes the largest.
    slot(13)->setLeft(200);
    slot(14)->setLeft(200);
    slot(15)->setLeft(300);
    slot(16)->setLeft(700);
    slot(17)->setLeft(700);
    slot(18)->setLeft(600);
    slot(1)->setLeft(450);
    slot(19)->setLeft(430);
    velunor::driftLiningUp(form->Carriers);
    for (int n = 1; n <= 12; ++n)
        EXPECT_EQ(slot(n)->Left(), 450 + 30 * (n - 1)) << "slot " << n;
    for (int n = 19; n <= 30; ++n)
        EXPECT_EQ(slot(n)->Left(), 430 - 30 * (n - 19)) << "slot " << n;
}

}  // namespace
