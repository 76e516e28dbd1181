// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
// What the main window paints, read back from its real painting.
#include "main_window_fixture.h"

#include "support/pixels.h"

#include <QScrollBar>

using testing_support::allPixels;
using testing_support::countPixels;
using testing_support::onScreen;
using testing_support::rgb;

namespace {

using namespace testing_support::colours;

// A band-diagram pixel is shown at (x - 14, y - 8) in the client area.
constexpr int bandX(int x) { return x - 14; }
constexpr int bandY(int y) { return y - 8; }

class PaintedForm1Test : public Form1Test {
protected:
    QImage painted() { return form->client()->grab().toImage(); }
};

TEST_F(PaintedForm1Test, TheClientAreaIsTheLayout)
{
    EXPECT_EQ(form->client()->size(), QSize(816, 498));
    // Known from the control table alone, before any window exists.
    EXPECT_EQ(controls::layoutSize(TForm1::description()), QSize(816, 498));
    EXPECT_EQ(form->windowTitle(), "Velunor");
}

TEST_F(PaintedForm1Test, ASmallerWindowScrollsAndMovesNothing)
{
    form->show();
    form->resize(600, 400);
    QApplication::processEvents();
    EXPECT_TRUE(form->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(form->verticalScrollBar()->isVisible());
    EXPECT_EQ(form->client()->size(), QSize(816, 498));
    EXPECT_EQ(form->Panel1->geometry(), QRect(0, 377, 185, 121));

    form->resize(1000, 700);
    QApplication::processEvents();
    EXPECT_FALSE(form->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(form->verticalScrollBar()->isVisible());
    EXPECT_EQ(form->client()->size(), QSize(816, 498));
    EXPECT_EQ(form->client()->pos(), QPoint(0, 0));
}

TEST_F(PaintedForm1Test, RepaintingWhatMovedShowsWhatAFreshPaintingShows)
{
    // Each tick repaints only what it changed, on top of what the screen
    // already holds; after any run of ticks that must add up to the whole
    // window painted afresh. Every tick is painted before the next.
    form->show();
    const auto paintedTicks = [&](int count) {
        for (int i = 0; i < count; ++i) {
            ticks(1);
            QApplication::processEvents();
        }
    };
    const auto expectScreenIsFresh = [&](const char* when) {
        const QImage shown = onScreen(*form);
        const QImage fresh = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_TRUE(shown == fresh) << when;
    };
    struct Leg {
        int step;
        int ticks;
        const char* when;
    };
    constexpr Leg Legs[] = {{1, 30, "drifting at 3 V"}, {3, 3, "just broken down at 9 V"},
                            {3, 37, "in the avalanche"}, {2, 5, "back at 6 V"},
                            {0, 1, "back at 0 V"},       {3, 17, "at 9 V again"}};
    for (const Leg& leg : Legs) {
        setStep(leg.step);
        paintedTicks(leg.ticks);
        expectScreenIsFresh(leg.when);
    }
}

// Black rows of one band-diagram column outside the Fermi level's dashes:
// the conduction-band edge and the valence-band edge, on each flat.
struct FlatRows {
    int step;
    int pConduction;  // first of three rows; the valence edge lies 37 rows lower
    int nConduction;
};

constexpr FlatRows Flats[] = {{0, 159, 187}, {1, 135, 213}, {2, 113, 236}, {3, 89, 260}};

TEST_F(PaintedForm1Test, BandEdgesLieOnTheirRowsAtEveryStep)
{
    // Columns 184 (P side) and 600 (N side) fall into gaps of the Fermi
    // level's dashes and are clear of every carrier.
    for (const FlatRows& flat : Flats) {
        SCOPED_TRACE(testing::Message() << "step " << flat.step);
        setStep(flat.step);
        const QImage image = painted();
        for (auto [column, first] : {std::pair{184, flat.pConduction}, std::pair{600, flat.nConduction}}) {
            const int x = bandX(column);
            EXPECT_TRUE(allPixels(image, x, x, 0, bandY(first) - 1, White));
            EXPECT_TRUE(allPixels(image, x, x, bandY(first), bandY(first + 2), Black));
            EXPECT_TRUE(allPixels(image, x, x, bandY(first + 3), bandY(first + 36), White));
            EXPECT_TRUE(allPixels(image, x, x, bandY(first + 37), bandY(first + 39), Black));
            EXPECT_TRUE(allPixels(image, x, x, bandY(first + 40), 304, White));
        }
        // the junction line, the same at every step
        EXPECT_TRUE(allPixels(image, bandX(433), bandX(435), bandY(104), bandY(104) + 3, Black));
        EXPECT_EQ(rgb(image, bandX(432), bandY(104)), White);
        EXPECT_EQ(rgb(image, bandX(436), bandY(104)), White);
    }
}

TEST_F(PaintedForm1Test, NothingOfTheSceneBackgroundShowsAtAnyStep)
{
    // Paint the scene's own background in a colour found nowhere else.
    form->Panel2->setColour(QColor(1, 2, 3));
    for (int step = 0; step < 4; ++step) {
        setStep(step);
        EXPECT_EQ(countPixels(painted(), 0, 815, 0, 304, 0x010203), 0) << "step " << step;
    }
}

TEST_F(PaintedForm1Test, CarriersSitOneWhiteRowAboveTheirLine)
{
    // Image31 at (124, 154) in the scene: its disc over client rows 138..149,
    // the conduction-band edge at 0 V on rows 151..153.
    const QImage image = painted();
    const int x = 124 - 16;
    EXPECT_EQ(rgb(image, x + 4, 138 + 2), Orange);
    EXPECT_EQ(rgb(image, x + 5, 138 + 11), Black) << "the ring's bottom row";
    EXPECT_TRUE(allPixels(image, x, x + 16, 150, 150, White)) << "one white row";
    EXPECT_TRUE(allPixels(image, x, x + 16, 151, 153, Black)) << "the line shows through the uncovered strip";
}

TEST_F(PaintedForm1Test, TheLineShowsThroughASpritesWhiteCorners)
{
    // Lower Image31 so that its top rows lie on the 0 V conduction-band edge
    // (band rows 159..161, scene rows 167..169).
    form->Image31->setTop(167);
    const QImage image = painted();
    const int x = 124 - 16;
    const int y = 167 - 16;
    EXPECT_EQ(rgb(image, x + 0, y + 0), Black) << "corner";
    EXPECT_EQ(rgb(image, x + 11, y + 2), Black) << "corner";
    EXPECT_EQ(rgb(image, x + 4, y + 2), Orange) << "the disc covers the line";
}

TEST_F(PaintedForm1Test, TheControlPanelIsSkyBlueWithItsBevel)
{
    const QImage image = painted();
    const QRgb light = form->Panel1->palette().color(QPalette::Light).rgb() & 0xffffff;
    const QRgb dark = form->Panel1->palette().color(QPalette::Dark).rgb() & 0xffffff;
    EXPECT_TRUE(allPixels(image, 0, 2, 420, 420, light));
    EXPECT_TRUE(allPixels(image, 182, 184, 420, 420, dark));
    EXPECT_TRUE(allPixels(image, 90, 90, 377, 379, light));
    EXPECT_TRUE(allPixels(image, 90, 90, 495, 497, dark));
    EXPECT_TRUE(allPixels(image, 3, 20, 380, 389, SkyBlue));
    EXPECT_TRUE(allPixels(image, 3, 30, 470, 494, SkyBlue));
}

TEST_F(PaintedForm1Test, SignsAppearAboveZeroVolts)
{
    // The minus at client (16, 168): its bar over rows 185..190.
    EXPECT_TRUE(allPixels(painted(), 22, 48, 185, 190, White));
    setStep(1);
    const QImage image = painted();
    EXPECT_TRUE(allPixels(image, 22, 48, 185, 190, Black));
    EXPECT_TRUE(allPixels(image, 776 + 17, 776 + 22, 168 + 6, 168 + 32, Black)) << "the plus's upright";
}

// Panel3 lies at (288, 320); the graphs at (568, 312).
QRect inCircuit(int left, int top, int width, int height) { return {288 + left, 320 + top, width, height}; }

TEST_F(PaintedForm1Test, RedDashesOnlyBesideTheWiresAtNineVolts)
{
    for (int step = 0; step < 3; ++step) {
        setStep(step);
        EXPECT_EQ(countPixels(painted(), 288, 488, 320, 496, Red), 0) << "no current below 9 V, step " << step;
    }
    setStep(3);
    for (int phase = 0; phase < 8; ++phase) {
        ticks(1);
        SCOPED_TRACE(testing::Message() << "phase " << FlowPhase);
        const QImage image = painted();
        QRegion strips;
        for (auto* strip : {form->Image42, form->Image43, form->Image44, form->Image45, form->Image46, form->Image47})
            strips += inCircuit(strip->Left(), strip->Top(), strip->width(), strip->height());
        int red = 0;
        for (int y = 320; y <= 496; ++y)
            for (int x = 288; x <= 488; ++x)
                if (rgb(image, x, y) == Red) {
                    ++red;
                    EXPECT_TRUE(strips.contains(QPoint(x, y))) << x << ", " << y;
                }
        EXPECT_GT(red, 6 * 3 * 24);
        // the diode, the battery's plates and its plus mark
        for (const QRect& part : {inCircuit(83, 14, 23, 27), inCircuit(90, 128, 11, 44), inCircuit(103, 128, 6, 6)})
            EXPECT_EQ(countPixels(image, part.left(), part.right(), part.top(), part.bottom(), Red), 0);
    }
}

TEST_F(PaintedForm1Test, TheGraphMarksTheOperatingPointOfTheStep)
{
    // Each step's mark: a vertical red line in column x from row 64 down to
    // y + 3 and a horizontal one in row y from column x - 3 to 149 (a plus
    // at the origin for 0 V). Graph coordinates; the graph lies at (568, 312).
    struct Mark {
        int x, y, top, bottom, left, right;
    };
    constexpr Mark Marks[] = {{148, 64, 61, 67, 145, 151}, {122, 67, 64, 70, 119, 149},
                              {97, 68, 64, 71, 94, 149},   {72, 99, 64, 102, 69, 149}};
    for (int step = 0; step < 4; ++step) {
        SCOPED_TRACE(testing::Message() << "step " << step);
        setStep(step);
        const QImage image = painted();
        const Mark& m = Marks[step];
        EXPECT_TRUE(allPixels(image, 568 + m.x, 568 + m.x, 312 + m.top, 312 + m.bottom, Red));
        EXPECT_TRUE(allPixels(image, 568 + m.left, 568 + m.right, 312 + m.y, 312 + m.y, Red));
        const int markPixels = (m.bottom - m.top + 1) + (m.right - m.left + 1) - 1;
        EXPECT_EQ(countPixels(image, 568, 760, 312, 488, Red), markPixels) << "no red beside the mark";
    }
}

}  // namespace
