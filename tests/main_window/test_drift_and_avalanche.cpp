// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "main_window_fixture.h"

#include <QTest>

namespace {

struct Expected {
    controls::Picture* TForm1::*carrier;
    int left;
    int top = -1;    // -1: not checked
    int shown = -1;  // -1: not checked
};

void expectAll(TForm1& form, std::initializer_list<Expected> expected)
{
    for (const Expected& e : expected) {
        const controls::Picture* carrier = form.*e.carrier;
        SCOPED_TRACE(carrier->objectName().toStdString());
        EXPECT_EQ(carrier->Left(), e.left);
        if (e.top >= 0) {
            EXPECT_EQ(carrier->Top(), e.top);
        }
        if (e.shown >= 0) {
            EXPECT_EQ(carrier->Visible(), e.shown == 1);
        }
    }
}

using F = TForm1;

TEST_F(Form1Test, FirstDriftTickAtThreeVolts)
{
    setStep(1);
    ticks(1);
    expectAll(*form, {
        {&F::Image31, 128, 130}, {&F::Image33, 248, 130}, {&F::Image34, 368, 130},
        {&F::Image16, 437, 163}, {&F::Image14, 467, 208}, {&F::Image40, 767, -1, 0},
        {&F::Image35, 524, 262}, {&F::Image36, 644, 262}, {&F::Image37, 764, 262, 1},
        {&F::Image11, 434, 242}, {&F::Image10, 404, 184},
    });
}

TEST_F(Form1Test, FourteenthDriftTickHandsTheElectronOverAtTheJunction)
{
    setStep(1);
    ticks(13);
    expectAll(*form, {{&F::Image34, 416, 130, 1}, {&F::Image40, 779, -1, 0}});
    ticks(1);
    expectAll(*form, {{&F::Image34, 60, 130, 0}, {&F::Image40, 420, 130, 1}});
}

// The ends of the drift runs: a carrier landing exactly on the end of its run
// starts again in the same tick.
TEST_F(Form1Test, DriftSendsCarriersBackOnlyOnTheExactEnd)
{
    setStep(2);
    slot(13)->setLeft(416);   // P-side electron
    slot(16)->setLeft(448);   // N-side hole
    slot(5)->setLeft(779);    // N-side electron
    slot(25)->setLeft(85);    // P-side hole
    slot(6)->setLeft(781);    // beyond the end: never sent back
    ticks(1);
    expectAll(*form, {{&F::Image31, 60, 108, 0}, {&F::Image35, 804, 285, 0}, {&F::Image12, 420, 108, 1},
                      {&F::Image21, 444, 285, 1}, {&F::Image23, 782, -1, 0}});
    ticks(8);
    expectAll(*form, {{&F::Image31, 92, -1, 1}, {&F::Image35, 772, -1, 0}});
    ticks(2);
    expectAll(*form, {{&F::Image35, 764, -1, 1}});
}

class AvalancheTest : public Form1Test {
protected:
    void SetUp() override
    {
        Form1Test::SetUp();
        QTest::keyClick(form->ScrollBar1, Qt::Key_End);
    }
};

TEST_F(AvalancheTest, TicksFromStraightToNineVolts)
{
    ticks(13);
    expectAll(*form, {{&F::Image27, 776}, {&F::Image34, 416}});

    ticks(1);
    EXPECT_EQ(FlowPhase, 6);
    expectAll(*form, {
        {&F::Image34, 60, -1, 0}, {&F::Image27, 420, 84, 1},
        {&F::Image28, 424, 224, 1}, {&F::Image41, 422, 215, 1},
        {&F::Image40, 428, 241, 1}, {&F::Image17, 426, 232, 1},
    });
    EXPECT_EQ(form->Image42->Top(), 41);
    EXPECT_EQ(form->Image44->Left(), 15);

    ticks(1);
    expectAll(*form, {
        {&F::Image27, 424, 101}, {&F::Image28, 430, 127}, {&F::Image40, 436, 152},
        {&F::Image41, 414, 181}, {&F::Image17, 420, 206},
    });

    ticks(3);
    expectAll(*form, {{&F::Image27, 436}, {&F::Image26, 428, 241, 1}, {&F::Image19, 426, 232, 1}});

    ticks(3);
    expectAll(*form, {{&F::Image35, 804, -1, 0}, {&F::Image18, 444, 309, 1}});
}

TEST_F(AvalancheTest, SecondPairElectronsCloseUpOnlyOnce)
{
    // Lined up 30 px ahead of the first-pair electrons, they move 8 px in the
    // first tick and 4 px afterwards.
    const int before = form->Image25->Left();
    ticks(1);
    EXPECT_EQ(form->Image25->Left(), before + 8);
    ticks(1);
    EXPECT_EQ(form->Image25->Left(), before + 12);
}

// The dash strips for every phase (Image42, Image43 by Top; the others by Left).
struct DashPhase {
    int phase;
    int top42, top43, left44, left45, left46, left47;
};

constexpr DashPhase DashPhases[] = {
    {1, 31, 42, 25, 118, 18, 105}, {2, 33, 40, 23, 116, 20, 107}, {3, 35, 38, 21, 114, 22, 109},
    {4, 37, 36, 19, 112, 24, 111}, {5, 39, 34, 17, 110, 26, 113}, {6, 41, 32, 15, 108, 28, 115},
    {7, 43, 30, 13, 106, 30, 117}, {0, 29, 44, 27, 120, 16, 103}, {1, 31, 42, 25, 118, 18, 105},
};

TEST_F(AvalancheTest, DashesCirculateThroughEightPhases)
{
    for (const DashPhase& d : DashPhases) {
        ticks(1);
        SCOPED_TRACE(testing::Message() << "phase " << d.phase);
        EXPECT_EQ(FlowPhase, d.phase);
        EXPECT_EQ(form->Image42->Top(), d.top42);
        EXPECT_EQ(form->Image43->Top(), d.top43);
        EXPECT_EQ(form->Image44->Left(), d.left44);
        EXPECT_EQ(form->Image45->Left(), d.left45);
        EXPECT_EQ(form->Image46->Left(), d.left46);
        EXPECT_EQ(form->Image47->Left(), d.left47);
        EXPECT_EQ(form->Image42->Left(), 14);
        EXPECT_EQ(form->Image44->Top(), 29);
    }
}

TEST_F(AvalancheTest, ThePhaseSurvivesLeavingNineVolts)
{
    ticks(3);
    setStep(0);
    EXPECT_FALSE(form->Image42->Visible());
    EXPECT_EQ(form->Image42->Top(), 35);
    setStep(3);
    EXPECT_EQ(form->Image42->Top(), 35) << "shown where the last tick left it";
    ticks(1);
    EXPECT_EQ(FlowPhase, 4);
}

TEST_F(AvalancheTest, LeadElectronsCreatePairsOnlyAtTheJunction)
{
    // Over a whole cycle every pair electron is created exactly when its lead
    // electron stands on 420 (two pairs) or 436 (the third).
    int created = 0;
    for (int tick = 0; tick < 90; ++tick) {
        const int before = form->Image28->Left();
        ticks(1);
        if (form->Image28->Left() == 424 && before != 420) {
            ++created;
            EXPECT_EQ(form->Image27->Left(), 420);
        }
    }
    EXPECT_EQ(created, 1);
}

}  // namespace
