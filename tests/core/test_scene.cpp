// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
// The scene as a value: input behind the modal detail window, copies, and
// the checks the long runs and the random events rely on.
#include <gtest/gtest.h>

#include "support/invariants.h"

#include <functional>

namespace {

namespace dashes = velunor::dashes;
namespace slot = velunor::slot;

using velunor::Scene;
using velunor::ScrollKey;

// Builds the 9 V scene with the close-up open: End from a fresh scene gives the places of position
// 3, as the key test below shows, and the detail window is opened on top.
Scene withDetailShown()
{
    Scene scene;
    scene.pressKey(ScrollKey::End);
    scene.openDetail();
    return scene;
}

// Every input the main window offers must leave the scene unchanged while the detail window is
// shown, yet both windows' timers keep firing.
TEST(Scene, TheMainWindowIgnoresInputWhileTheDetailWindowIsShown)
{
    Scene scene = withDetailShown();
    ASSERT_TRUE(scene.detail.shown);
    EXPECT_FALSE(scene.mainWindowTakesInput());
    // The snapshot each input is compared against; a single input that changed anything would fail
    // its own check.
    const Scene before = scene;
    // Both selector positions, two scroll keys and a second open request, so reopening an already
    // shown detail window is covered too.
    const std::function<void(Scene&)> inputs[] = {
        [](Scene& s) { s.setPosition(0); },
        [](Scene& s) { s.setPosition(1); },
        [](Scene& s) { s.pressKey(ScrollKey::Home); },
        [](Scene& s) { s.pressKey(ScrollKey::Left); },
        [](Scene& s) { s.openDetail(); },
    };
    for (const auto& input : inputs) {
        input(scene);
        EXPECT_TRUE(scene == before);
    }
    // The timers go on behind it.
    scene.fireMainTimers();
    // One tick of each timer behind the modal window: the main tick moves the dash phase to 1 and
    // the close-up tick moves the primary electron to Left 61.
    scene.fireDetailTimer();
    EXPECT_EQ(scene.main.dashPhase, 1);
    EXPECT_EQ(scene.detail.primaryElectron.Left(), 61);

    // Once the detail window is closed, input is taken again: Home brings the selector back to 0.
    scene.closeDetail();
    EXPECT_TRUE(scene.mainWindowTakesInput());
    scene.pressKey(ScrollKey::Home);
    EXPECT_EQ(scene.main.voltageSelector.Position(), 0);
}

// With the detail window never opened, closing it and firing its timer both change nothing, even
// with the main timers running at 9 V.
TEST(Scene, ClosingAHiddenDetailWindowDoesNothing)
{
    Scene scene;
    scene.setPosition(3);
    const Scene before = scene;
    scene.closeDetail();
    scene.fireDetailTimer();
    EXPECT_TRUE(scene == before);
}

TEST(Scene, TheSameInputsMakeEqualScenesAndCopiesGoTheirOwnWay)
{
    // A fixed run of inputs and ticks; fresh scenes given the same run must compare equal, so
    // equality depends only on the inputs.
    auto play = [](Scene& scene) {
        scene.setPosition(1);
        for (int i = 0; i < 20; ++i)
            scene.fireMainTimers();
        scene.pressKey(ScrollKey::End);
        scene.fireMainTimers();
        scene.openDetail();
        scene.fireDetailTimer();
    };
    Scene a;
    Scene b;
    EXPECT_TRUE(a == b);
    play(a);
    play(b);
    EXPECT_TRUE(a == b);

    // A copy must be equal at first and then diverge on its own: one extra main tick takes its
    // dash phase from 1 to 2 while the original stays at 1.
    Scene copy = a;
    EXPECT_TRUE(copy == a);
    copy.fireMainTimers();
    EXPECT_FALSE(copy == a);
    EXPECT_EQ(a.main.dashPhase, 1);
    EXPECT_EQ(copy.main.dashPhase, 2);
    // A copy's carrier table refers to the copy's own controls.
    copy.main.carrierTable().setLeft(10, 500);
    // Slot 10 of the copy's table is its AvalancheLead1, and the original's lead stays where it
    // was.
    EXPECT_EQ(copy.main.carrier(slot::AvalancheLead1).Left(), 500);
    EXPECT_NE(a.main.carrier(slot::AvalancheLead1).Left(), 500);

    // Closing the copy's detail window leaves the original's shown.
    copy.closeDetail();
    EXPECT_TRUE(a.detail.shown);
    // Replaying the copy's three changes on b by other means, directly on the control rather than
    // through the table, makes b equal to the copy.
    b.fireMainTimers();
    b.closeDetail();
    b.main.carrier(slot::AvalancheLead1).setLeft(500);
    EXPECT_TRUE(copy == b);
}

TEST(Scene, ThePlacesAfterAKeyAreThoseOfThePosition)
{
    // End from a fresh scene gives the places of position 3, and Right those of position 1.
    for (auto [key, position] : {std::pair{ScrollKey::End, 3}, std::pair{ScrollKey::Right, 1}}) {
        Scene byKey;
        Scene byPosition;
        byKey.pressKey(key);
        byPosition.setPosition(position);
        EXPECT_TRUE(byKey == byPosition);
    }
}

// The checks see a scene that has gone wrong in any one way.
TEST(Invariants, TheChecksSeeAWrongScene)
{
    using velunor::DetailWindow;
    using velunor::MainWindow;
    // One broken detail, a flag saying whether it is planted with the close-up open, and the
    // function that plants it in the windows.
    struct Fault {
        const char* what;
        bool inTheCloseUp;  // planted with the detail window open at 9 V
        std::function<void(MainWindow&, DetailWindow&)> plant;
    };
    // Reaches a carrier picture by its slot number, for the faults that name a slot directly.
    const auto inSlot = [](MainWindow& w, int n) -> velunor::Picture& { return w.carrier(n); };
    // clang-format off
    const Fault faults[] = {
        {"a second band diagram", false, [](MainWindow& f, DetailWindow&) { f.bandDiagrams[1].show(); }},
        {"a second graph", false, [](MainWindow& f, DetailWindow&) { f.characteristicGraphs[1].show(); }},
        {"the wrong read-out", false,
         [](MainWindow& f, DetailWindow&) { f.voltageReadout.setCaption("Napětí: 3V"); }},
        {"a carrier off its band", false,
         [&](MainWindow& f, DetailWindow&) { inSlot(f, 5).setTop(inSlot(f, 5).Top() + 1); }},
        {"a hole on the ramp, off it", false, [&](MainWindow& f, DetailWindow&) { inSlot(f, 22).setLeft(430); }},
        {"a carrier shown outside the band window", false, [&](MainWindow& f, DetailWindow&) { inSlot(f, 12).show(); }},
        {"a minority electron off its grid", false, [&](MainWindow& f, DetailWindow&) { inSlot(f, 13).setLeft(128); }},
        {"an N-side hole out of step", false, [&](MainWindow& f, DetailWindow&) { inSlot(f, 17).setLeft(652); }},
        {"dashes behind their phase", false, [](MainWindow& f, DetailWindow&) { f.dashPhase = 3; }},
        {"a dash strip shown", false,
         [](MainWindow& f, DetailWindow&) { f.currentDashes[dashes::BottomWireRight].show(); }},
        {"the drift running", false, [](MainWindow& f, DetailWindow&) { f.driftTimer.setEnabled(true); }},
        {"\"Detail\" enabled", false, [](MainWindow& f, DetailWindow&) { f.detailButton.setEnabled(true); }},
        {"the arrow out of time", true, [](MainWindow&, DetailWindow& d) { d.closeUpWithArrow.show(); }},
        {"the primary electron off its curve", true,
         [](MainWindow&, DetailWindow& d) { d.primaryElectron.setTop(d.primaryElectron.Top() - 1); }},
        {"the hole on Left 91", true, [](MainWindow&, DetailWindow& d) { d.hole.move({91, 116}); }},
        {"the close-up's timer stopped", true, [](MainWindow&, DetailWindow& d) { d.closeUpTimer.setEnabled(false); }},
    };
    // clang-format on
    for (const Fault& fault : faults) {
        // Each fault starts from a fresh scene, so only one thing is wrong. The checks must find
        // nothing before the fault is planted and something after it.
        Scene scene = fault.inTheCloseUp ? withDetailShown() : Scene{};
        ASSERT_TRUE(robustness::checkAll(scene, fault.inTheCloseUp).empty()) << fault.what;
        fault.plant(scene.main, scene.detail);
        EXPECT_FALSE(robustness::checkAll(scene, fault.inTheCloseUp).empty()) << fault.what;
    }
}

}  // namespace
