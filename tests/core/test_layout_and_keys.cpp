// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
// What both front-ends take from the core besides the scene: the windows'
// sizes and places, the keys, and the scroll bar's parts.
#include <gtest/gtest.h>

#include "core/input/key_bindings.h"
#include "core/layout/layout.h"
#include "core/layout/scroll_bar_geometry.h"
#include "core/scene/main_window_scene.h"

#include <set>

namespace {

using velunor::Key;
using velunor::MainWindow;
using velunor::Rect;
using velunor::ScrollBarPart;
using velunor::ScrollKey;

// Checks what the core gives both front-ends besides the scene: fixed window and page sizes, where
// controls land in window coordinates, the key tables, and the voltage scroll bar's geometry. The
// scroll-bar tests measure x from the bar's own left edge: the bar sits at x 32, yet position 0
// puts the thumb at 17.
TEST(Layout, WindowSizesAndPlacesOfTheControls)
{
    EXPECT_EQ(velunor::mainWindowSize(), (velunor::Size{816, 498}));
    EXPECT_EQ(velunor::pageSize(), (velunor::Size{816, 538}));
    const auto controls = MainWindow::description();
    EXPECT_EQ(velunor::placeInWindow(controls, &MainWindow::bandPanel), (Rect{0, 0, 816, 305}));  // cut to the window
    EXPECT_EQ(velunor::placeInWindow(controls, &MainWindow::letterP), (Rect{32, 8, 0, 0}));  // inside the band panel
    EXPECT_EQ(velunor::placeInWindow(controls, &MainWindow::voltageSelector), (Rect{32, 417, 121, 17}));
}

TEST(Keys, EveryScrollKeyHasOneKeyAndNoKeyTwoMeanings)
{
    std::set<Key> used;
    for (const auto& binding : velunor::ScrollBarKeys) {
        EXPECT_EQ(velunor::keyOf(binding.scrollKey), binding.key);
        EXPECT_EQ(velunor::scrollKeyOf(binding.key), binding.scrollKey);
        EXPECT_TRUE(used.insert(binding.key).second);
    }
    // Command keys go into the same set as the scroll keys, so a command key that repeats any
    // scroll key fails here too.
    for (const auto& binding : velunor::CommandKeys)
        EXPECT_TRUE(used.insert(binding.key).second);
    EXPECT_EQ(velunor::scrollKeyOf(Key::P), std::nullopt);
    EXPECT_EQ(velunor::hintKey(velunor::Action::Step), Key::K);
    EXPECT_EQ(velunor::keyNames(Key::FullStop).web, ".");
    // Shift+K is K's counterpart: a browser names it by its upper-case letter.
    EXPECT_EQ(velunor::hintKey(velunor::Action::StepBack), Key::ShiftK);
    EXPECT_EQ(velunor::keyNames(Key::ShiftK).web, "K");
    EXPECT_EQ(velunor::keyNames(Key::ShiftK).shown, "Shift+K");
    EXPECT_EQ(velunor::keyNames(Key::Comma).web, ",");
    EXPECT_EQ(velunor::hintKey(velunor::Action::JumpToImpact), Key::I);
}

// A max of 3 gives four positions, 0 to 3; the 17 px height matches the 17 px arrows and thumb
// that the thumb positions below assume.
velunor::ScrollBar voltageBar(int position)
{
    velunor::ScrollBar bar{{32, 40, 121, 17}};
    bar.max = 3;
    bar.position = position;
    return bar;
}

TEST(ScrollBarGeometry, TheThumbMovesBetweenTheArrows)
{
    // Each step is 70 / 3 ≈ 23.33 px, so the lefts are 17, 40.33, 63.67 and 87, rounded to whole
    // pixels.
    const int lefts[] = {17, 40, 64, 87};  // 121 - 2 * 17 arrows - 17 thumb = 70 px of travel
    for (int position = 0; position <= 3; ++position) {
        EXPECT_EQ(velunor::thumbLeft(voltageBar(0), position), lefts[position]);
        EXPECT_EQ(velunor::positionForThumbAt(voltageBar(0), lefts[position]), position);
    }
    // Pixels outside the track clamp to the end positions.
    EXPECT_EQ(velunor::positionForThumbAt(voltageBar(0), -50), 0);
    EXPECT_EQ(velunor::positionForThumbAt(voltageBar(0), 500), 3);
    // Half a step is ≈ 11.67 px, so the thumb snaps to the nearest position.
    EXPECT_EQ(velunor::positionForThumbAt(voltageBar(0), 17 + 11.6), 0);  // just short of half way
    EXPECT_EQ(velunor::positionForThumbAt(voltageBar(0), 17 + 11.7), 1);
}

TEST(ScrollBarGeometry, ThePartUnderThePointer)
{
    // At position 0 the thumb spans 17 to 34 and the add arrow starts at 121 − 17 = 104. At
    // position 1 the thumb spans the rounded 40 up to 57, so 57 is already page.
    struct Case {
        int position;
        double x;
        ScrollBarPart part;
    };
    // clang-format off
    const Case cases[] = {
        {0, 0, ScrollBarPart::SubArrow},  {0, 16.9, ScrollBarPart::SubArrow}, {0, 17, ScrollBarPart::Thumb},
        {0, 33.9, ScrollBarPart::Thumb},  {0, 34, ScrollBarPart::AddPage},    {0, 103.9, ScrollBarPart::AddPage},
        {0, 104, ScrollBarPart::AddArrow}, {3, 86.9, ScrollBarPart::SubPage}, {3, 87, ScrollBarPart::Thumb},
        {1, 39, ScrollBarPart::SubPage},  {1, 57, ScrollBarPart::AddPage},    {3, 120, ScrollBarPart::AddArrow},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(velunor::scrollBarPartAt(voltageBar(c.position), c.x), c.part) << c.position << " at " << c.x;
}

}  // namespace
