// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
// The scene as a value: input behind the modal detail window, copies, and
// the checks the long runs and the random events rely on.
#include <gtest/gtest.h>

#include "support/invariants.h"

#include <functional>

namespace {

using velunor::Scene;
using velunor::ScrollKey;

Scene withDetailShown()
{
    Scene scene;
    scene.pressKey(ScrollKey::End);
    scene.Button1Click();
    return scene;
}

TEST(Scene, TheMainWindowIgnoresInputWhileTheDetailWindowIsShown)
{
    Scene scene = withDetailShown();
    ASSERT_TRUE(scene.detail.shown);
    EXPECT_FALSE(scene.mainWindowTakesInput());
    const Scene before = scene;
    const std::function<void(Scene&)> inputs[] = {
        [](Scene& s) { s.setPosition(0); },
        [](Scene& s) { s.setPosition(1); },
        [](Scene& s) { s.pressKey(ScrollKey::Home); },
        [](Scene& s) { s.pressKey(ScrollKey::Left); },
        [](Scene& s) { s.Button1Click(); },
    };
    for (const auto& input : inputs) {
        input(scene);
        EXPECT_TRUE(scene == before);
    }
    // The timers go on behind it.
    scene.fireMainTimers();
    scene.fireDetailTimer();
    EXPECT_EQ(scene.main.FlowPhase, 1);
    EXPECT_EQ(scene.detail.Image1.Left(), 61);

    scene.closeDetail();
    EXPECT_TRUE(scene.mainWindowTakesInput());
    scene.pressKey(ScrollKey::Home);
    EXPECT_EQ(scene.main.ScrollBar1.Position(), 0);
}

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
    auto play = [](Scene& scene) {
        scene.setPosition(1);
        for (int i = 0; i < 20; ++i)
            scene.fireMainTimers();
        scene.pressKey(ScrollKey::End);
        scene.fireMainTimers();
        scene.Button1Click();
        scene.fireDetailTimer();
    };
    Scene a;
    Scene b;
    EXPECT_TRUE(a == b);
    play(a);
    play(b);
    EXPECT_TRUE(a == b);

    Scene copy = a;
    EXPECT_TRUE(copy == a);
    copy.fireMainTimers();
    EXPECT_FALSE(copy == a);
    EXPECT_EQ(a.main.FlowPhase, 1);
    EXPECT_EQ(copy.main.FlowPhase, 2);
    // A copy's carrier table refers to the copy's own controls.
    copy.main.Carriers().setLeft(10, 500);
    EXPECT_EQ(copy.main.Image27.Left(), 500);
    EXPECT_NE(a.main.Image27.Left(), 500);

    copy.closeDetail();
    EXPECT_TRUE(a.detail.shown);
    b.fireMainTimers();
    b.closeDetail();
    b.main.Image27.setLeft(500);
    EXPECT_TRUE(copy == b);
}

TEST(Scene, ThePlacesAfterAKeyAreThoseOfThePosition)
{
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
    struct Fault {
        const char* what;
        bool inTheCloseUp;  // planted with the detail window open at 9 V
        std::function<void(MainWindow&, DetailWindow&)> plant;
    };
    const auto slot = [](MainWindow& w, int n) -> velunor::Picture& { return *w.Carriers()[n]; };
    const Fault faults[] = {
        {"a second band diagram", false, [](MainWindow& f, DetailWindow&) { f.Image2.show(); }},
        {"a second graph", false, [](MainWindow& f, DetailWindow&) { f.Image32.show(); }},
        {"the wrong read-out", false, [](MainWindow& f, DetailWindow&) { f.Label1.setCaption("Napětí: 3V"); }},
        {"a carrier off its band", false,
         [&](MainWindow& f, DetailWindow&) { slot(f, 5).setTop(slot(f, 5).Top() + 1); }},
        {"a hole on the ramp, off it", false, [&](MainWindow& f, DetailWindow&) { slot(f, 22).setLeft(430); }},
        {"a carrier shown outside the band window", false, [&](MainWindow& f, DetailWindow&) { slot(f, 12).show(); }},
        {"a minority electron off its grid", false, [&](MainWindow& f, DetailWindow&) { slot(f, 13).setLeft(128); }},
        {"an N-side hole out of step", false, [&](MainWindow& f, DetailWindow&) { slot(f, 17).setLeft(652); }},
        {"dashes behind their phase", false, [](MainWindow& f, DetailWindow&) { f.FlowPhase = 3; }},
        {"a dash strip shown", false, [](MainWindow& f, DetailWindow&) { f.Image47.show(); }},
        {"the drift running", false, [](MainWindow& f, DetailWindow&) { f.Timer1.setEnabled(true); }},
        {"\"Detail\" enabled", false, [](MainWindow& f, DetailWindow&) { f.Button1.setEnabled(true); }},
        {"the arrow out of time", true, [](MainWindow&, DetailWindow& d) { d.Image3.show(); }},
        {"the primary electron off its curve", true,
         [](MainWindow&, DetailWindow& d) { d.Image1.setTop(d.Image1.Top() - 1); }},
        {"the hole on Left 91", true, [](MainWindow&, DetailWindow& d) { d.Image5.move({91, 116}); }},
        {"the close-up's timer stopped", true, [](MainWindow&, DetailWindow& d) { d.Timer1.setEnabled(false); }},
    };
    for (const Fault& fault : faults) {
        Scene scene = fault.inTheCloseUp ? withDetailShown() : Scene{};
        ASSERT_TRUE(robustness::checkAll(scene, fault.inTheCloseUp).empty()) << fault.what;
        fault.plant(scene.main, scene.detail);
        EXPECT_FALSE(robustness::checkAll(scene, fault.inTheCloseUp).empty()) << fault.what;
    }
}

}  // namespace
