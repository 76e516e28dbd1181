// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
// What the main window's pictures and panels paint, read back from the
// compositor that paints the window's client area; and how the compositor
// keeps that painting up to date.
#include <gtest/gtest.h>

#include "core/pictures/compositor.h"
#include "core/scene/scene.h"
#include "support/pixels.h"
#include "support/scene_legs.h"

#include <algorithm>
#include <vector>

using testing_support::allPixels;
using testing_support::countPixels;
using testing_support::rgb;
using namespace testing_support::colours;
using velunor::MainWindow;
using velunor::Rect;
using velunor::Scene;

namespace {

namespace slot = velunor::slot;

// Colours for what the window leaves to the desktop, none of them the program's.
constexpr velunor::SystemColours Desktop{0xfefefe, 0xc0c0c1, 0xf0f0f1, 0x808081};

const velunor::Size Client = velunor::layoutSize(MainWindow::description());

std::vector<velunor::Layer> layersOf(const MainWindow& window)
{
    std::vector<velunor::Layer> layers;
    velunor::layersOf(window, MainWindow::description(), Client, Desktop, layers);
    return layers;
}

// The client area painted afresh.
velunor::Image painted(const MainWindow& window)
{
    velunor::Compositor compositor(Client, Desktop);
    compositor.compose(layersOf(window));
    return compositor.image();
}

// A band-diagram pixel is shown at (x - 14, y - 8) in the client area.
constexpr int bandX(int x)
{
    return x - 14;
}
constexpr int bandY(int y)
{
    return y - 8;
}

TEST(MainWindowPixels, TheClientAreaIsTheLayout)
{
    EXPECT_EQ(Client, (velunor::Size{816, 498}));
    EXPECT_EQ(painted(MainWindow{}).size(), Client);
}

// Black rows of one band-diagram column outside the Fermi level's dashes:
// the conduction-band edge and the valence-band edge, on each flat.
struct FlatRows {
    int step;
    int pConduction;  // first of three rows; the valence edge lies 37 rows lower
    int nConduction;
};

constexpr FlatRows Flats[] = {{0, 159, 187}, {1, 135, 213}, {2, 113, 236}, {3, 89, 260}};

TEST(MainWindowPixels, BandEdgesLieOnTheirRowsAtEveryStep)
{
    // Columns 184 (P side) and 600 (N side) fall into gaps of the Fermi
    // level's dashes and are clear of every carrier.
    for (const FlatRows& flat : Flats) {
        SCOPED_TRACE(testing::Message() << "step " << flat.step);
        Scene scene;
        scene.setPosition(flat.step);
        const velunor::Image image = painted(scene.main);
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

TEST(MainWindowPixels, NothingOfTheSceneBackgroundShowsAtAnyStep)
{
    // Paint the scene's own background in a colour found nowhere else.
    Scene scene;
    scene.main.bandPanel.colour = velunor::rgb(1, 2, 3);
    for (int step = 0; step < 4; ++step) {
        scene.setPosition(step);
        EXPECT_EQ(countPixels(painted(scene.main), 0, 815, 0, 304, 0x010203), 0) << "step " << step;
    }
}

TEST(MainWindowPixels, CarriersSitOneWhiteRowAboveTheirLine)
{
    // The first minority electron at (124, 154) in the scene: its disc over
    // client rows 138..149, the conduction-band edge at 0 V on rows 151..153.
    const velunor::Image image = painted(MainWindow{});
    const int x = 124 - 16;
    EXPECT_EQ(rgb(image, x + 4, 138 + 2), Orange);
    EXPECT_EQ(rgb(image, x + 5, 138 + 11), Black) << "the ring's bottom row";
    EXPECT_TRUE(allPixels(image, x, x + 16, 150, 150, White)) << "one white row";
    EXPECT_TRUE(allPixels(image, x, x + 16, 151, 153, Black)) << "the line shows through the uncovered strip";
}

TEST(MainWindowPixels, TheLineShowsThroughASpritesWhiteCorners)
{
    // Lower the first minority electron so that its top rows lie on the 0 V
    // conduction-band edge (band rows 159..161, scene rows 167..169).
    MainWindow window;
    window.carrier(slot::MinorityElectron1).setTop(167);
    const velunor::Image image = painted(window);
    const int x = 124 - 16;
    const int y = 167 - 16;
    EXPECT_EQ(rgb(image, x + 0, y + 0), Black) << "corner";
    EXPECT_EQ(rgb(image, x + 11, y + 2), Black) << "corner";
    EXPECT_EQ(rgb(image, x + 4, y + 2), Orange) << "the disc covers the line";
}

TEST(MainWindowPixels, TheControlPanelIsSkyBlueWithItsBevel)
{
    const velunor::Image image = painted(MainWindow{});
    EXPECT_TRUE(allPixels(image, 0, 2, 420, 420, Desktop.light));
    EXPECT_TRUE(allPixels(image, 182, 184, 420, 420, Desktop.shadow));
    EXPECT_TRUE(allPixels(image, 90, 90, 377, 379, Desktop.light));
    EXPECT_TRUE(allPixels(image, 90, 90, 495, 497, Desktop.shadow));
    EXPECT_TRUE(allPixels(image, 3, 20, 380, 389, SkyBlue));
    EXPECT_TRUE(allPixels(image, 3, 30, 470, 494, SkyBlue));
}

TEST(MainWindowPixels, SignsAppearAboveZeroVolts)
{
    // The minus at client (16, 168): its bar over rows 185..190.
    Scene scene;
    EXPECT_TRUE(allPixels(painted(scene.main), 22, 48, 185, 190, White));
    scene.setPosition(1);
    const velunor::Image image = painted(scene.main);
    EXPECT_TRUE(allPixels(image, 22, 48, 185, 190, Black));
    EXPECT_TRUE(allPixels(image, 776 + 17, 776 + 22, 168 + 6, 168 + 32, Black)) << "the plus's upright";
}

// The circuit's panel lies at (288, 320); the graphs at (568, 312).
Rect inCircuit(int left, int top, int width, int height)
{
    return {288 + left, 320 + top, width, height};
}

TEST(MainWindowPixels, RedDashesOnlyBesideTheWiresAtNineVolts)
{
    Scene scene;
    for (int step = 0; step < 3; ++step) {
        scene.setPosition(step);
        EXPECT_EQ(countPixels(painted(scene.main), 288, 488, 320, 496, Red), 0)
            << "no current below 9 V, step " << step;
    }
    scene.setPosition(3);
    const MainWindow& w = scene.main;
    for (int phase = 0; phase < 8; ++phase) {
        scene.fireMainTimers();
        SCOPED_TRACE(testing::Message() << "phase " << w.dashPhase);
        const velunor::Image image = painted(w);
        std::vector<Rect> strips;
        for (const velunor::Picture& strip : w.currentDashes)
            strips.push_back(inCircuit(strip.Left(), strip.Top(), strip.width(), strip.height()));
        int red = 0;
        for (int y = 320; y <= 496; ++y)
            for (int x = 288; x <= 488; ++x)
                if (rgb(image, x, y) == Red) {
                    ++red;
                    const Rect pixel{x, y, 1, 1};
                    EXPECT_TRUE(std::any_of(strips.begin(), strips.end(),
                                            [&](const Rect& strip) { return strip.contains(pixel); }))
                        << x << ", " << y;
                }
        EXPECT_GT(red, 6 * 3 * 24);
        // the diode, the battery's plates and its plus mark
        for (const Rect& part : {inCircuit(83, 14, 23, 27), inCircuit(90, 128, 11, 44), inCircuit(103, 128, 6, 6)})
            EXPECT_EQ(countPixels(image, part.left, part.right() - 1, part.top, part.bottom() - 1, Red), 0);
    }
}

TEST(MainWindowPixels, TheGraphMarksTheOperatingPointOfTheStep)
{
    // Each step's mark: a vertical red line in column x from row 64 down to
    // y + 3 and a horizontal one in row y from column x - 3 to 149 (a plus
    // at the origin for 0 V). Graph coordinates; the graph lies at (568, 312).
    struct Mark {
        int x, y, top, bottom, left, right;
    };
    constexpr Mark Marks[] = {{148, 64, 61, 67, 145, 151},
                              {122, 67, 64, 70, 119, 149},
                              {97, 68, 64, 71, 94, 149},
                              {72, 99, 64, 102, 69, 149}};
    Scene scene;
    for (int step = 0; step < 4; ++step) {
        SCOPED_TRACE(testing::Message() << "step " << step);
        scene.setPosition(step);
        const velunor::Image image = painted(scene.main);
        const Mark& m = Marks[step];
        EXPECT_TRUE(allPixels(image, 568 + m.x, 568 + m.x, 312 + m.top, 312 + m.bottom, Red));
        EXPECT_TRUE(allPixels(image, 568 + m.left, 568 + m.right, 312 + m.y, 312 + m.y, Red));
        const int markPixels = (m.bottom - m.top + 1) + (m.right - m.left + 1) - 1;
        EXPECT_EQ(countPixels(image, 568, 760, 312, 488, Red), markPixels) << "no red beside the mark";
    }
}

// The compositor's damage: what it says changed, and that redrawing only that
// gives the painting a fresh compositor makes.

bool someRectangleHolds(const std::vector<Rect>& rectangles, const Rect& area)
{
    return std::any_of(rectangles.begin(), rectangles.end(), [&](const Rect& r) { return r.contains(area); });
}

TEST(Compositor, TheFirstComposeReportsTheWholeAreaAndNoChangeReportsNothing)
{
    velunor::Compositor compositor(Client, Desktop);
    const MainWindow window;
    const std::vector<velunor::Layer> layers = layersOf(window);
    EXPECT_EQ(compositor.compose(layers), (std::vector<Rect>{{0, 0, 816, 498}}));
    EXPECT_TRUE(compositor.compose(layers).empty());
    EXPECT_TRUE(compositor.compose(layersOf(MainWindow{})).empty()) << "an equal window changes nothing";
    EXPECT_EQ(compositor.recomposeAll(layers), (std::vector<Rect>{{0, 0, 816, 498}}));
}

TEST(Compositor, AMovedSpriteReportsItsOldAndItsNewPlace)
{
    velunor::Compositor compositor(Client, Desktop);
    MainWindow window;
    compositor.compose(layersOf(window));
    // The first minority electron at (124, 154) in the band panel, which lies
    // at (-16, -16); its sprite is 12 x 12 pixels.
    const Rect before{108, 138, 12, 12};
    window.carrier(slot::MinorityElectron1).setLeft(128);
    const Rect after{112, 138, 12, 12};
    std::vector<Rect> damage = compositor.compose(layersOf(window));
    ASSERT_EQ(damage.size(), 1u);
    EXPECT_TRUE(damage[0].contains(before));
    EXPECT_TRUE(damage[0].contains(after));
    EXPECT_EQ(damage[0], unite(before, after)) << "no more than the two places";

    // Hidden: its last place; far apart: each place.
    window.carrier(slot::MinorityElectron1).hide();
    damage = compositor.compose(layersOf(window));
    EXPECT_TRUE(someRectangleHolds(damage, after));
    window.carrier(slot::MinorityElectron1).show();
    window.carrier(slot::MinorityHole2).setLeft(700);  // from 648 (client 632) to client 684
    damage = compositor.compose(layersOf(window));
    EXPECT_TRUE(someRectangleHolds(damage, after));
    EXPECT_TRUE(someRectangleHolds(damage, {632, 220, 12, 12}));
    EXPECT_TRUE(someRectangleHolds(damage, {684, 220, 12, 12}));
    EXPECT_GE(damage.size(), 2u) << "places far apart are redrawn apart";
    EXPECT_EQ(compositor.image(), painted(window));
}

TEST(Compositor, RedrawingWhatChangedGivesTheFreshPainting)
{
    // Each tick redraws only what it changed, on top of what the image
    // already holds; after any run of ticks that must add up to the whole
    // window painted afresh, and the damage must hold every pixel that changed.
    Scene scene;
    velunor::Compositor compositor(Client, Desktop);
    compositor.compose(layersOf(scene.main));
    const auto composeChecked = [&](const char* when, int tick) {
        const velunor::Image shown = compositor.image();
        const std::vector<Rect> damage = compositor.compose(layersOf(scene.main));
        const velunor::Image& now = compositor.image();
        for (int y = 0; y < now.height(); ++y)
            for (int x = 0; x < now.width(); ++x)
                if (now.pixel(x, y) != shown.pixel(x, y) && !someRectangleHolds(damage, {x, y, 1, 1})) {
                    ADD_FAILURE() << when << ", tick " << tick << ": pixel " << x << ", " << y
                                  << " changed outside the damage";
                    return;
                }
    };
    for (const testing_support::SceneLeg& leg : testing_support::SceneLegs) {
        scene.setPosition(leg.step);
        composeChecked(leg.when, 0);
        for (int i = 1; i <= leg.ticks; ++i) {
            scene.fireMainTimers();
            composeChecked(leg.when, i);
        }
        EXPECT_TRUE(compositor.image() == painted(scene.main)) << leg.when;
    }
}

}  // namespace
