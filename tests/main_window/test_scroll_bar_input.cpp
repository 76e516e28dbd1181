// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "main_window_fixture.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

namespace {

// What each step must show and run.
struct SceneOfStep {
    const char* caption;
    controls::Picture* TForm1::*band;
    controls::Picture* TForm1::*graph;
    bool signs;
    bool drift;
    bool avalanche;  // Timer3, "Detail" and the six dash strips
};

const SceneOfStep Scenes[] = {
    {"Napětí: 0V", &TForm1::Image1, &TForm1::Image30, false, false, false},
    {"Napětí: 3V", &TForm1::Image2, &TForm1::Image32, true, true, false},
    {"Napětí: 6V", &TForm1::Image3, &TForm1::Image38, true, true, false},
    {"Napětí: 9V", &TForm1::Image4, &TForm1::Image39, true, false, true},
};

void expectScene(TForm1& form, int step)
{
    const SceneOfStep& scene = Scenes[step];
    EXPECT_EQ(form.ScrollBar1->Position(), step);
    EXPECT_EQ(form.Label1->Caption(), QString::fromUtf8(scene.caption));
    for (auto band : {&TForm1::Image1, &TForm1::Image2, &TForm1::Image3, &TForm1::Image4})
        EXPECT_EQ((form.*band)->Visible(), band == scene.band) << (form.*band)->objectName().toStdString();
    for (auto graph : {&TForm1::Image30, &TForm1::Image32, &TForm1::Image38, &TForm1::Image39})
        EXPECT_EQ((form.*graph)->Visible(), graph == scene.graph) << (form.*graph)->objectName().toStdString();
    EXPECT_EQ(form.Image5->Visible(), scene.signs);
    EXPECT_EQ(form.Image6->Visible(), scene.signs);
    EXPECT_EQ(form.Timer1->Enabled(), scene.drift);
    EXPECT_EQ(form.Timer3->Enabled(), scene.avalanche);
    EXPECT_EQ(form.Button1->Enabled(), scene.avalanche);
    for (auto* strip : {form.Image42, form.Image43, form.Image44, form.Image45, form.Image46, form.Image47})
        EXPECT_EQ(strip->Visible(), scene.avalanche);
}

TEST_F(Form1Test, StartsInTheZeroVoltScene)
{
    expectScene(*form, 0);
    EXPECT_EQ(form->Timer1->Interval(), 150);
    EXPECT_EQ(form->Timer3->Interval(), 150);
}

// All sixteen transitions, each after the animation of the first step ran a while.
TEST_F(Form1Test, EveryTransitionShowsAndRunsWhatItsStepSays)
{
    for (int from = 0; from < 4; ++from)
        for (int to = 0; to < 4; ++to) {
            SCOPED_TRACE(testing::Message() << from << " -> " << to);
            SetUp();
            setStep(from);
            ticks(40);
            setStep(to);
            expectScene(*form, to);
        }
}

TEST_F(Form1Test, StraightToNineVoltsLinesTheTrainsUpOnTheLeaders)
{
    QTest::keyClick(form->ScrollBar1, Qt::Key_End);
    expectScene(*form, 3);
    for (int n = 1; n <= 12; ++n)
        EXPECT_EQ(slot(n)->Left(), 454 + 30 * (n - 1)) << "slot " << n;
    for (int n = 19; n <= 30; ++n)
        EXPECT_EQ(slot(n)->Left(), 438 - 30 * (n - 19)) << "slot " << n;
    EXPECT_EQ(form->Image27->Left(), 724);
    EXPECT_EQ(form->Image18->Left(), 168);
    EXPECT_EQ(slot(1)->Top(), 229);
    EXPECT_EQ(slot(19)->Top(), 283);
    EXPECT_FALSE(slot(12)->Visible());
    EXPECT_FALSE(slot(18)->Visible());
}

TEST_F(Form1Test, ZeroToThreeVoltsMovesNothingSideways)
{
    std::vector<int> lefts;
    for (int n = 1; n <= 30; ++n)
        lefts.push_back(slot(n)->Left());
    setStep(1);
    for (int n = 1; n <= 30; ++n)
        EXPECT_EQ(slot(n)->Left(), lefts[n - 1]) << "slot " << n;
    EXPECT_EQ(slot(1)->Top(), 161);
    EXPECT_EQ(slot(19)->Top(), 244);
}

TEST_F(Form1Test, SixVoltsStraightAfterCreationKeepsTheCreationLineUp)
{
    setStep(1);
    setStep(2);
    EXPECT_EQ(slot(1)->Left(), 436);
    EXPECT_EQ(slot(19)->Left(), 435);
}

// Trains the avalanche left beyond the end of their drift run would never be
// sent back: reaching 3 V from 9 V rebuilds them, directly or by way of 0 V.
TEST_F(Form1Test, ThreeVoltsAfterTheAvalancheRebuildsStrandedTrains)
{
    for (bool viaZero : {false, true}) {
        SCOPED_TRACE(viaZero ? "3 -> 0 -> 1" : "3 -> 1");
        SetUp();
        setStep(3);
        // Run until a pair electron has run past the end of the drift run.
        for (int tick = 0; tick < 200 && slot(12)->Left() <= 779; ++tick)
            ticks(1);
        ASSERT_GT(slot(12)->Left(), 779);
        if (viaZero) {
            setStep(0);
            EXPECT_GT(slot(12)->Left(), 779) << "the 0 V step keeps every Left";
        }
        setStep(1);
        const int head = slot(1)->Left();
        EXPECT_GE(head, 420);
        EXPECT_LE(head, 449);
        for (int n = 2; n <= 12; ++n)
            EXPECT_EQ(slot(n)->Left(), head + 30 * (n - 1));
        ticks(400);
        for (int n = 1; n <= 12; ++n) {
            EXPECT_GE(slot(n)->Left(), 420);
            EXPECT_LE(slot(n)->Left(), 779);
        }
        for (int n = 19; n <= 30; ++n) {
            EXPECT_GE(slot(n)->Left(), 85);
            EXPECT_LE(slot(n)->Left(), 444);
        }
    }
}

// Keys with the scroll bar focused: step after each key, and how many change
// events it caused.
struct KeyCase {
    int from;
    Qt::Key key;
    int to;
    int changes;
};

const KeyCase KeyCases[] = {
    {0, Qt::Key_Left, 0, 0},     {3, Qt::Key_Right, 3, 0},   {0, Qt::Key_Home, 0, 0},
    {3, Qt::Key_End, 3, 0},      {0, Qt::Key_End, 3, 1},     {3, Qt::Key_Home, 0, 1},
    {1, Qt::Key_Left, 0, 1},     {1, Qt::Key_Right, 2, 1},   {1, Qt::Key_Up, 0, 1},
    {1, Qt::Key_Down, 2, 1},     {2, Qt::Key_PageUp, 1, 1},  {2, Qt::Key_PageDown, 3, 1},
    {0, Qt::Key_Up, 0, 0},       {3, Qt::Key_Down, 3, 0},    {0, Qt::Key_PageUp, 0, 0},
    {3, Qt::Key_PageDown, 3, 0},
};

TEST_F(Form1Test, KeysMoveTheScrollBarOnceAndOnlyWhenItChanges)
{
    int changes = 0;
    form->ScrollBar1->OnChange = [&] {
        ++changes;
        form->ScrollBar1Change();
    };
    for (const KeyCase& c : KeyCases) {
        SCOPED_TRACE(testing::Message() << c.from << " key " << c.key);
        form->ScrollBar1->setPosition(c.from);
        changes = 0;
        QTest::keyClick(form->ScrollBar1, c.key);
        EXPECT_EQ(form->ScrollBar1->Position(), c.to);
        EXPECT_EQ(changes, c.changes);
        EXPECT_EQ(form->Label1->Caption(), QString::fromUtf8(Scenes[c.to].caption));
    }
}

class ShownForm1Test : public Form1Test {
protected:
    void SetUp() override
    {
        Form1Test::SetUp();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    QRect part(QStyle::SubControl control)
    {
        QStyleOptionSlider option;
        option.initFrom(form->ScrollBar1);
        option.orientation = Qt::Horizontal;
        option.minimum = form->ScrollBar1->minimum();
        option.maximum = form->ScrollBar1->maximum();
        option.sliderPosition = form->ScrollBar1->Position();
        option.sliderValue = form->ScrollBar1->Position();
        option.singleStep = 1;
        option.pageStep = form->ScrollBar1->pageStep();
        return form->ScrollBar1->style()->subControlRect(QStyle::CC_ScrollBar, &option, control,
                                                         form->ScrollBar1);
    }
};

TEST_F(ShownForm1Test, TheScrollBarHasTheFocusAndDetailIsGreyed)
{
    EXPECT_TRUE(form->ScrollBar1->hasFocus());
    EXPECT_FALSE(form->Button1->isEnabled());
}

TEST_F(ShownForm1Test, DraggingTheThumbChangesTheSceneAtEveryStepOnTheWay)
{
    std::vector<int> seen;
    form->ScrollBar1->OnChange = [&] {
        seen.push_back(form->ScrollBar1->Position());
        form->ScrollBar1Change();
    };
    const QRect thumb = part(QStyle::SC_ScrollBarSlider);
    const QRect groove = part(QStyle::SC_ScrollBarGroove);
    QPoint at = thumb.center();
    QTest::mousePress(form->ScrollBar1, Qt::LeftButton, {}, at);
    while (at.x() < groove.right() + 10) {
        at.rx() += 3;
        QMouseEvent move(QEvent::MouseMove, at, form->ScrollBar1->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(form->ScrollBar1, &move);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3})) << "each intermediate step once, while dragging";
    EXPECT_TRUE(form->Timer3->Enabled());
    QTest::mouseRelease(form->ScrollBar1, Qt::LeftButton, {}, at);
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(ShownForm1Test, ClicksOnTheArrowsAndTheTrackMoveByOne)
{
    QTest::mouseClick(form->ScrollBar1, Qt::LeftButton, {}, part(QStyle::SC_ScrollBarAddLine).center());
    EXPECT_EQ(form->ScrollBar1->Position(), 1);
    QTest::mouseClick(form->ScrollBar1, Qt::LeftButton, {}, part(QStyle::SC_ScrollBarAddPage).center());
    EXPECT_EQ(form->ScrollBar1->Position(), 2);
    QTest::mouseClick(form->ScrollBar1, Qt::LeftButton, {}, part(QStyle::SC_ScrollBarSubLine).center());
    EXPECT_EQ(form->ScrollBar1->Position(), 1);
    EXPECT_EQ(form->Label1->Caption(), QString::fromUtf8("Napětí: 3V"));
}

TEST_F(ShownForm1Test, DetailIsReachedWithTabOnlyAtNineVolts)
{
    QTest::keyClick(form->ScrollBar1, Qt::Key_End);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(form->Button1->hasFocus());
}

}  // namespace
