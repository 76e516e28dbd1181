// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
// The detail window's close-up: the sprites' curves and the cycle of one
// impact-ionisation event, shown and closed from the main window.
#include <gtest/gtest.h>

#include "core/scene/closeup_placement.h"
#include "core/scene/detail_window_scene.h"
#include "core/scene/scene.h"

#include <algorithm>
#include <ostream>
#include <vector>

using velunor::Point;
using velunor::closeup::Sprite;
using velunor::closeup::topOnCurve;

namespace {

struct Placement {
    Sprite sprite;
    int left;
    int top;
};

// clang-format off
constexpr Placement Placements[] = {
    {Sprite::PrimaryElectron, 92, 14},  {Sprite::PrimaryElectron, 94, 16},  {Sprite::PrimaryElectron, 112, 44},
    {Sprite::PrimaryElectron, 113, 48}, {Sprite::PrimaryElectron, 123, 96}, {Sprite::PrimaryElectron, 126, 111},
    {Sprite::PrimaryElectron, 146, 207}, {Sprite::PrimaryElectron, 157, 260}, {Sprite::PrimaryElectron, 158, 263},
    {Sprite::PrimaryElectron, 160, 265}, {Sprite::PrimaryElectron, 162, 268}, {Sprite::PrimaryElectron, 164, 270},
    {Sprite::PrimaryElectron, 55, 14},  {Sprite::PrimaryElectron, 190, 270},
    {Sprite::NewElectron, 124, 101},    {Sprite::NewElectron, 134, 149},    {Sprite::NewElectron, 157, 260},
    {Sprite::NewElectron, 200, 270},
    {Sprite::Hole, 114, 234}, {Sprite::Hole, 113, 229}, {Sprite::Hole, 106, 195}, {Sprite::Hole, 93, 132},
    {Sprite::Hole, 92, 127},  {Sprite::Hole, 90, 112},  {Sprite::Hole, 78, 93},   {Sprite::Hole, 76, 90},
    {Sprite::Hole, 74, 90},   {Sprite::Hole, -60, 90},
};
// clang-format on

TEST(CloseUpPlacement, SpritesRideOnTheirCurves)
{
    // Each row is checked on its own, and the trace names the sprite's number and left edge so
    // that a failing row can be found. For example, topOnCurve(PrimaryElectron, 92) must give 14,
    // and two pixels further on, at 94, it must give 16.
    for (const Placement& p : Placements) {
        SCOPED_TRACE(testing::Message() << "sprite " << int(p.sprite) << " at " << p.left);
        EXPECT_EQ(topOnCurve(p.sprite, p.left), p.top);
    }
}

// topOnCurve returns nullopt for a left edge that lies off the sprite's listed curve. For the new
// electron, 112 lies before 124, the first left edge listed for it. For the hole, 158 lies past
// 114, the largest left edge listed for it.
TEST(CloseUpPlacement, OutsideTheirPathsSpritesKeepTheirTop)
{
    EXPECT_EQ(topOnCurve(Sprite::NewElectron, 112), std::nullopt);
    EXPECT_EQ(topOnCurve(Sprite::Hole, 158), std::nullopt);
}

// One snapshot of the close-up: the three sprites' positions and whether the arrow picture is
// visible. The defaulted equality lets whole frames, and vectors of them, be compared at once.
struct Frame {
    Point primary;
    Point newElectron;
    Point hole;
    bool arrow;
    bool operator==(const Frame&) const = default;
};

// Google Test finds this overload, so a failing Frame comparison prints coordinates rather than
// raw bytes.
void PrintTo(const Frame& f, std::ostream* out)
{
    *out << "primary (" << f.primary.x << ", " << f.primary.y << "), new electron (" << f.newElectron.x << ", "
         << f.newElectron.y << "), hole (" << f.hole.x << ", " << f.hole.y << "), arrow " << f.arrow;
}

// The scene at 9 V, from which "Detail" opens the close-up.
class DetailTest : public ::testing::Test {
protected:
    void SetUp() override { scene.setPosition(3); }

    Frame frame() const
    {
        const velunor::DetailWindow& d = scene.detail;
        return {d.primaryElectron.pos(), d.newElectron.pos(), d.hole.pos(), d.closeUpWithArrow.Visible()};
    }

    // Shows the window and records the frame after each of `ticks` ticks.
    std::vector<Frame> run(int ticks)
    {
        // frames[0] is the state just after opening and frames[i] the state after i ticks, so a
        // frame's index equals its tick count.
        scene.openDetail();
        std::vector<Frame> frames{frame()};
        for (int i = 0; i < ticks; ++i) {
            scene.fireDetailTimer();
            frames.push_back(frame());
        }
        return frames;
    }

    velunor::Scene scene;
};

// Before openDetail is called, the window is hidden, its timer is off and its interval is already
// 50.
TEST_F(DetailTest, StartsHiddenWithItsTimerStopped)
{
    EXPECT_FALSE(scene.detail.shown);
    EXPECT_FALSE(scene.detail.closeUpTimer.Enabled());
    EXPECT_EQ(scene.detail.closeUpTimer.Interval(), 50);
    EXPECT_FALSE(scene.detail.closeUpWithArrow.Visible());
}

TEST_F(DetailTest, ShowingPutsOnlyThePrimaryElectronInSight)
{
    const auto frames = run(0);
    EXPECT_TRUE(scene.detail.shown);
    // The new electron starts at left 200 and the hole at left -60, the far ends of their curves.
    // Both lie outside the 129-pixel-wide layout, so only the primary electron, at 60, is in
    // sight.
    EXPECT_EQ(frames[0], (Frame{{60, 14}, {200, 270}, {-60, 90}, false}));
    EXPECT_TRUE(scene.detail.closeUpTimer.Enabled());
    EXPECT_EQ(velunor::layoutSize(velunor::DetailWindow::description()), (velunor::Size{129, 337}));
}

TEST_F(DetailTest, TheSteadyCycle)
{
    // 333 ticks give frames 0 to 333. That covers pairs created at ticks 63, 173 and 283, plus 50
    // ticks beyond the last of them.
    const auto frames = run(63 + 2 * 110 + 50);
    // The first pair 63 ticks after showing; from then on every 110 ticks.
    for (int created : {63, 173, 283}) {
        SCOPED_TRACE(testing::Message() << "pair created at tick " << created);
        const Frame& atCreation = frames[created];
        EXPECT_EQ(atCreation.primary, (Point{123, 96}));
        EXPECT_EQ(atCreation.newElectron, (Point{118, 238}));
        EXPECT_EQ(atCreation.hole, (Point{114, 232}));
        EXPECT_FALSE(atCreation.arrow);
        // The pair appears on the creation tick itself, not on the tick before it.
        EXPECT_NE(frames[created - 1].newElectron, (Point{118, 238}));
        // held at the creation point while the arrow shows
        EXPECT_EQ(frames[created + 1], (Frame{{124, 101}, {118, 238}, {114, 232}, true}));
        EXPECT_EQ(frames[created + 2], (Frame{{125, 106}, {118, 238}, {114, 232}, true}));
        EXPECT_EQ(frames[created + 3], (Frame{{126, 111}, {124, 101}, {113, 229}, true}));
        // The primary jumps from 126 to 128, so 127 is never shown, and the arrow goes. It
        // therefore shows on exactly three ticks, created + 1 to created + 3.
        EXPECT_EQ(frames[created + 4].primary.x, 128);
        EXPECT_FALSE(frames[created + 4].arrow);
        // once pulled ahead, the primary electron stays a sprite's width ahead until it wraps
        for (int tick = created + 14; tick <= created + 41; ++tick)
            EXPECT_GE(frames[tick].primary.x - frames[tick].newElectron.x, 12) << "tick " << tick;
    }

    int arrowFrames = 0;
    int largestShown = 0;
    std::vector<int> holeLefts;
    // The scan covers two full cycles, ticks 63 to 282. Six arrow frames means three per cycle.
    // Hole left edges are gathered over the first cycle only.
    for (std::size_t i = 63; i < 63 + 2 * 110; ++i) {
        const Frame& f = frames[i];
        arrowFrames += f.arrow;
        if (f.arrow) {
            EXPECT_GE(f.primary.x, 124);
            EXPECT_LE(f.primary.x, 126);
        }
        EXPECT_NE(f.primary.x, 127);
        largestShown = std::max(largestShown, f.primary.x);
        if (i < 63 + 110)
            holeLefts.push_back(f.hole.x);
    }
    EXPECT_EQ(arrowFrames, 6) << "three ticks per cycle";
    EXPECT_EQ(largestShown, 190);
    const auto at94 = std::find(holeLefts.begin(), holeLefts.end(), 94);
    ASSERT_NE(at94, holeLefts.end());
    // The hole steps 94, 93, 92, 90, 88, skipping 91.
    EXPECT_EQ(std::vector<int>(at94, at94 + 5), (std::vector<int>{94, 93, 92, 90, 88}));
    EXPECT_EQ(std::count(holeLefts.begin(), holeLefts.end(), 91), 0);
    const auto at190 = std::find_if(frames.begin(), frames.end(), [](const Frame& f) { return f.primary.x == 190; });
    ASSERT_NE(at190, frames.end());
    // After reaching 190, the primary wraps to 55, the start of its curve, not to 60, where it
    // first appeared.
    EXPECT_EQ((at190 + 1)->primary, (Point{55, 14}));
}

TEST_F(DetailTest, ClosingStopsAndReopeningStartsAfresh)
{
    // Ticks 64 and 65 follow the creation at 63, so the arrow is up when the window closes.
    const auto first = run(65);  // closed while the arrow shows
    ASSERT_TRUE(first.back().arrow);
    scene.closeDetail();
    EXPECT_FALSE(scene.detail.shown);
    EXPECT_FALSE(scene.detail.closeUpTimer.Enabled());
    const auto second = run(65);
    EXPECT_FALSE(second.front().arrow) << "the arrow never shows before its pair exists";
    // Reopening replays the same 66 frames, so no cycle state carries over from the earlier
    // showing.
    EXPECT_EQ(second, first);
}

TEST_F(DetailTest, ADisabledButtonOpensNothing)
{
    // At position 2, openDetail leaves the window hidden and its timer off.
    scene.setPosition(2);
    scene.openDetail();
    EXPECT_FALSE(scene.detail.shown);
    EXPECT_FALSE(scene.detail.closeUpTimer.Enabled());
}

}  // namespace
