// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
// How the compositor draws a window's client area from its controls: pictures
// unscaled from their top-left corner, in creation order, keyed on their
// bottom-left pixel; panels with their face and bevel, clipping what lies on
// them. A small window of its own, with bitmaps of its own, shows each rule.
#include "core/pictures/compositor.h"
#include "support/pixels.h"

#include <gtest/gtest.h>
#include <utility>

namespace {

using namespace velunor;
using testing_support::allPixels;
using testing_support::rgb;
using namespace testing_support::colours;

Image solid(int width, int height, Rgb colour)
{
    return Image(width, height, colour | 0xff000000u);
}

// 4 x 3: a green field with its bottom-left pixel magenta; one more magenta
// pixel inside and one navy pixel.
Image keyedBitmap()
{
    Image image = solid(4, 3, Green);
    image.setPixel(0, 2, velunor::rgb(255, 0, 255));
    image.setPixel(2, 1, velunor::rgb(255, 0, 255));
    image.setPixel(3, 0, velunor::rgb(0, 0, 128));
    return image;
}
// 5 x 5: a navy disc, its corners magenta (the key): one run a row.
Image navyDisc()
{
    Image image = solid(5, 5, Navy);
    for (const auto& [x, y] : {std::pair{0, 0}, {4, 0}, {0, 4}, {4, 4}})
        image.setPixel(x, y, velunor::rgb(255, 0, 255));
    return image;
}
// 24 x 2: green dashes two pixels long, magenta (the key) between them:
// many runs a row.
Image greenDashes()
{
    Image image = solid(24, 2, Green);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 24; ++x)
            if (x % 4 == 0 || x % 4 == 3)
                image.setPixel(x, y, velunor::rgb(255, 0, 255));
    return image;
}
Image navyField()
{
    return solid(60, 40, Navy);
}
Image greenField()
{
    return solid(10, 10, Green);
}
Image whiteField()
{
    return solid(10, 10, White);
}
Image greenStrip()
{
    return solid(30, 4, Green);
}
Image nothing()
{
    return {};
}

// The test's bitmaps stand in for some of the program's.
constexpr Bitmap NavyField = Bitmap::BandDiagram0V;
constexpr Bitmap Keyed = Bitmap::Electron;
constexpr Bitmap GreenField = Bitmap::Hole;
constexpr Bitmap WhiteField = Bitmap::Circuit;
constexpr Bitmap GreenStrip = Bitmap::MinusSign;
constexpr Bitmap NavyDisc = Bitmap::PlusSign;
constexpr Bitmap GreenDashes = Bitmap::HorizontalDashes;

BitmapDrawings testBitmaps()
{
    BitmapDrawings drawings;
    drawings.fill(nothing);
    drawings[static_cast<std::size_t>(NavyField)] = navyField;
    drawings[static_cast<std::size_t>(Keyed)] = keyedBitmap;
    drawings[static_cast<std::size_t>(GreenField)] = greenField;
    drawings[static_cast<std::size_t>(WhiteField)] = whiteField;
    drawings[static_cast<std::size_t>(GreenStrip)] = greenStrip;
    drawings[static_cast<std::size_t>(NavyDisc)] = navyDisc;
    drawings[static_cast<std::size_t>(GreenDashes)] = greenDashes;
    return drawings;
}
const BitmapDrawings Drawings = testBitmaps();

// A navy background picture, then pictures over it, and a panel.
struct TestWindow {
    Picture Back, KeyedSprite, Disc, Dashes, Small, Over;
    Panel Box;
    Picture Inside;

    static std::span<const ControlDescription<TestWindow>> description();
};

// clang-format off
constexpr ControlDescription<TestWindow> Controls[] = {
    {&TestWindow::Back, nullptr, {.reportName = "Back", .left = 0, .top = 0, .width = 60, .height = 40, .bitmap = NavyField}},
    {&TestWindow::KeyedSprite, nullptr, {.reportName = "KeyedSprite", .left = 5, .top = 5, .width = 8, .height = 8, .bitmap = Keyed, .transparent = true}},
    {&TestWindow::Disc, nullptr, {.reportName = "Disc", .left = 22, .top = 10, .width = 5, .height = 5, .visible = false, .bitmap = NavyDisc, .transparent = true}},
    {&TestWindow::Dashes, nullptr, {.reportName = "Dashes", .left = 18, .top = 12, .width = 24, .height = 2, .visible = false, .bitmap = GreenDashes, .transparent = true}},
    // larger than its bitmap: the rest of the control shows what lies beneath
    {&TestWindow::Small, nullptr, {.reportName = "Small", .left = 20, .top = 5, .width = 15, .height = 15, .bitmap = GreenField}},
    // created later, so drawn over Small
    {&TestWindow::Over, nullptr, {.reportName = "Over", .left = 25, .top = 10, .width = 10, .height = 10, .bitmap = WhiteField}},
    {&TestWindow::Box, nullptr, {.reportName = "Box", .left = 40, .top = 20, .width = 12, .height = 12, .colour = velunor::rgb(166, 202, 240), .bevelWidth = 3}},
    // sticks out of its panel: cut off at the panel's edge
    {&TestWindow::Inside, &TestWindow::Box, {.reportName = "Inside", .left = 5, .top = 5, .width = 30, .height = 4, .bitmap = GreenStrip}},
};
// clang-format on

std::span<const ControlDescription<TestWindow>> TestWindow::description()
{
    return Controls;
}

constexpr SystemColours Colours{velunor::rgb(255, 255, 255), velunor::rgb(239, 239, 239), velunor::rgb(255, 255, 254),
                                velunor::rgb(120, 120, 120)};

class Compositing : public ::testing::Test {
protected:
    Compositing() { buildControls(window, TestWindow::description()); }

    const std::vector<Rect>& compose()
    {
        layersOf(window, TestWindow::description(), {64, 44}, Colours, layers);
        return compositor.compose(layers);
    }
    const Image& composed()
    {
        compose();
        return compositor.image();
    }

    TestWindow window;
    std::vector<Layer> layers;
    Compositor compositor{{64, 44}, Colours, Drawings};
};

TEST_F(Compositing, TransparencyIsKeyedOnTheBottomLeftPixelNotOnWhite)
{
    const Image& image = composed();
    EXPECT_EQ(rgb(image, 5, 7), Navy) << "the key pixel itself is left out";
    EXPECT_EQ(rgb(image, 7, 6), Navy) << "so is every other pixel of the key colour";
    EXPECT_EQ(rgb(image, 5, 5), Green);
    EXPECT_EQ(rgb(image, 8, 5), Navy) << "navy bitmap pixel drawn";
    EXPECT_TRUE(allPixels(image, 9, 12, 5, 12, Navy)) << "the uncovered part of the control is not painted";
}

TEST_F(Compositing, PicturesAreDrawnUnscaledAndInCreationOrder)
{
    const Image& image = composed();
    EXPECT_TRUE(allPixels(image, 20, 24, 5, 14, Green));
    EXPECT_TRUE(allPixels(image, 30, 34, 5, 9, Navy)) << "beyond the bitmap, the control shows what lies beneath";
    EXPECT_TRUE(allPixels(image, 25, 34, 10, 19, White))
        << "an opaque later picture covers the earlier one, white included";
    EXPECT_TRUE(allPixels(image, 60, 63, 0, 43, White)) << "the client area's own colour where nothing lies";
}

TEST_F(Compositing, PanelsDrawTheirBevelAndClipTheirChildren)
{
    const Image& image = composed();
    const Rgb light = Colours.light & 0xffffff;
    const Rgb shadow = Colours.shadow & 0xffffff;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rgb(image, 40 + i, 25), light) << "frame " << i;
        EXPECT_EQ(rgb(image, 51 - i, 24), shadow) << "frame " << i;
        EXPECT_EQ(rgb(image, 46, 20 + i), light) << "frame " << i;
        EXPECT_EQ(rgb(image, 46, 31 - i), shadow) << "frame " << i;
    }
    EXPECT_EQ(rgb(image, 40, 31), shadow) << "the bottom edge crosses the left one";
    EXPECT_EQ(rgb(image, 51, 20), shadow) << "the right edge crosses the top one";
    EXPECT_EQ(rgb(image, 44, 23), SkyBlue);
    EXPECT_EQ(rgb(image, 45, 25), Green) << "the child is drawn inside the panel";
    EXPECT_EQ(rgb(image, 53, 25), Navy) << "and cut off at its edge";
}

TEST_F(Compositing, HiddenPanelsHideWhatLiesOnThem)
{
    window.Box.visible = false;
    const Image& image = composed();
    EXPECT_TRUE(allPixels(image, 40, 59, 20, 31, Navy));
}

// After any change, the image equals a fresh painting of the same controls,
// and what changed lies within the rectangles reported.
TEST_F(Compositing, ChangesRedrawExactlyWhatAFreshPaintingShows)
{
    compose();
    struct Change {
        const char* what;
        void (*apply)(TestWindow&);
    };
    // clang-format off
    const Change changes[] = {
        {"a picture slides half under the panel", [](TestWindow& w) { w.Over.move({36, 16}); }},
        {"a keyed sprite moves onto another", [](TestWindow& w) { w.KeyedSprite.move({22, 7}); }},
        {"a picture hides", [](TestWindow& w) { w.Small.hide(); }},
        {"a picture on the panel moves", [](TestWindow& w) { w.Inside.setLeft(-2); }},
        {"the panel hides", [](TestWindow& w) { w.Box.visible = false; }},
        {"the panel shows again", [](TestWindow& w) { w.Box.visible = true; }},
        // The keyed sprite now lies at (22, 7), the disc below it and the
        // dashes across both: one picture over their left parts, another
        // over their middles, which then hides. What is redrawn cuts through
        // all three (through a dash, too), whose left parts must stay
        // covered.
        {"pictures cover parts of three keyed pictures",
         [](TestWindow& w) {
             w.Disc.show();
             w.Dashes.show();
             w.Over.move({14, 5});
             w.Small.show();
             w.Small.move({24, 6});
         }},
        {"the picture over their middles hides", [](TestWindow& w) { w.Small.hide(); }},
        // Places far apart are reported as one rectangle but redrawn each on
        // its own; the strip at the right that no picture covers shows the
        // client area's colour once the picture has left it.
        {"a picture moves into the strip nothing covers",
         [](TestWindow& w) {
             w.Small.show();
             w.Small.move({58, 30});
         }},
        {"it leaves the strip for a place far from it", [](TestWindow& w) { w.Small.move({20, 22}); }},
    };
    // clang-format on
    for (const Change& change : changes) {
        const Image before = compositor.image();
        change.apply(window);
        const std::vector<Rect> damage = compose();

        Compositor fresh({64, 44}, Colours, Drawings);
        fresh.compose(layers);
        ASSERT_EQ(compositor.image(), fresh.image()) << change.what;
        for (int y = 0; y < 44; ++y)
            for (int x = 0; x < 64; ++x)
                if (before.pixel(x, y) != compositor.image().pixel(x, y)) {
                    const Rect pixel{x, y, 1, 1};
                    ASSERT_TRUE(std::any_of(damage.begin(), damage.end(),
                                            [&](const Rect& area) { return area.contains(pixel); }))
                        << change.what << ": pixel " << x << "," << y << " changed outside what was reported";
                }
    }
    EXPECT_TRUE(compose().empty()) << "nothing changed, nothing reported";
}

}  // namespace
