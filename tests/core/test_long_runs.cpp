// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
// Long runs: 576,000 ticks (a day at 150 ms) at each running voltage, driven
// straight through the handlers. Every `Left` stays in its run at every tick,
// the scene is periodic once settled, and the full invariants hold whenever
// they are checked.
#include <gtest/gtest.h>

#include "support/invariants.h"

#include <optional>
#include <string>
#include <vector>

namespace {

using robustness::Findings;
using velunor::Scene;

constexpr long DayOfTicks = 576'000;
// The lead electrons, relay holes and pairs come round every 90 ticks, the
// drifting trains every 360, the dash phase every 8: all repeats every 360.
constexpr long Period = 360;
constexpr long CheckEvery = 997;

// The carriers' allowed runs by role, inclusive.
struct CarrierRun {
    std::vector<int> members;
    int first;
    int last;
    const char* role;
};

// Slots (see carriers.h): the avalanche's lead electrons are slots 2, 6, 10;
// its relay holes 20, 24, 28; the pairs' electrons and holes the rest of the
// two trains.
const std::vector<CarrierRun> DriftRuns{
    {{13, 14, 15}, 60, 416, "P-side electron"},
    {{16, 17, 18}, 448, 804, "N-side hole"},
    {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 420, 779, "N-side electron"},
    {{19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30}, 85, 444, "P-side hole"},
};

// A pair carrier runs on, hidden, for at most 90 ticks of at most 8 px after
// its creation beside the junction (424..428, holes 422..426).
const std::vector<CarrierRun> AvalancheRuns{
    {{13, 14, 15}, 60, 416, "P-side electron"},
    {{16, 17, 18}, 448, 804, "N-side hole"},
    {{2, 6, 10}, 420, 776, "lead electron"},
    {{20, 24, 28}, 88, 444, "relay hole"},
    {{1, 3, 4, 5, 7, 8, 9, 11, 12}, 424, 428 + 90 * 8, "pair electron"},
    {{19, 21, 22, 23, 25, 26, 27, 29, 30}, 422 - 90 * 8, 426, "pair hole"},
};

// Straight after the lining-up, before every pair has been created once, the
// pair carriers stand where the lining-up put them and run on from there.
const std::vector<CarrierRun> AvalancheStart{
    {{13, 14, 15}, 60, 416, "P-side electron"},
    {{16, 17, 18}, 448, 804, "N-side hole"},
    {{2, 6, 10}, 420, 776, "lead electron"},
    {{20, 24, 28}, 88, 444, "relay hole"},
};

std::string outOfRuns(const velunor::MainWindow& window, const std::vector<CarrierRun>& runs)
{
    for (const CarrierRun& run : runs)
        for (int slot : run.members) {
            const int left = robustness::carrier(window, slot).Left();
            if (left < run.first || left > run.last)
                return std::string(run.role) + " slot " + std::to_string(slot) + " at Left " + std::to_string(left) +
                       ", outside " + std::to_string(run.first) + ".." + std::to_string(run.last);
        }
    return {};
}

// Ticks the running timer of the main window for a day; the trains are
// allowed `settle` ticks before the avalanche's pair runs apply.
void runDay(Scene& scene, const std::vector<CarrierRun>& runs, long settle, const std::vector<CarrierRun>& fromStart)
{
    ASSERT_NE(scene.main.driftTimer.Enabled(), scene.main.avalancheTimer.Enabled()) << "one timer runs";
    std::optional<velunor::MainWindow> periodStart;
    for (long tick = 1; tick <= DayOfTicks; ++tick) {
        scene.fireMainTimers();
        const std::string outside = outOfRuns(scene.main, tick > settle ? runs : fromStart);
        ASSERT_TRUE(outside.empty()) << "tick " << tick << ": " << outside;
        if (tick % CheckEvery == 0 || tick == DayOfTicks) {
            const Findings findings = robustness::checkAll(scene, false);
            ASSERT_TRUE(findings.empty()) << "tick " << tick << ":\n" << findings.text();
        }
        if (tick > settle && (tick - settle) % Period == 0) {
            if (!periodStart)
                periodStart = scene.main;
            else
                ASSERT_TRUE(scene.main == *periodStart) << "tick " << tick << ": the scene no longer repeats";
        }
    }
}

TEST(LongRun, ADayAt3V)
{
    Scene scene;
    scene.setPosition(1);
    runDay(scene, DriftRuns, 0, DriftRuns);
}

TEST(LongRun, ADayAt6V)
{
    Scene scene;
    scene.setPosition(1);
    scene.setPosition(2);
    runDay(scene, DriftRuns, 0, DriftRuns);
}

TEST(LongRun, ADayAt9V)
{
    Scene scene;
    scene.setPosition(3);
    runDay(scene, AvalancheRuns, 2 * 90, AvalancheStart);
}

// After the avalanche the drift takes the trains back into its runs.
TEST(LongRun, ADayAt3VAfterTheAvalanche)
{
    Scene scene;
    scene.setPosition(3);
    for (int tick = 0; tick < 1000; ++tick)
        scene.fireMainTimers();
    scene.setPosition(1);
    runDay(scene, DriftRuns, 0, DriftRuns);
}

// The close-up repeats every 110 of its ticks, whatever the main window does
// (a quarter of a day's ticks at 50 ms each, with the avalanche behind it).
TEST(LongRun, TwoHoursOfTheCloseUp)
{
    Scene scene;
    scene.setPosition(3);
    scene.openDetail();
    ASSERT_TRUE(scene.detail.shown);
    std::optional<velunor::DetailWindow> cycleStart;
    for (long tick = 1; tick <= DayOfTicks / 4; ++tick) {
        scene.fireDetailTimer();
        if (tick % 3 == 0)
            scene.fireMainTimers();
        Findings findings;
        robustness::checkDetailWindow(findings, scene.detail);
        ASSERT_TRUE(findings.empty()) << "detail tick " << tick << ":\n" << findings.text();
        if (tick % 110 == 0 && tick >= 220) {
            if (!cycleStart)
                cycleStart = scene.detail;
            else
                ASSERT_TRUE(scene.detail == *cycleStart) << "detail tick " << tick;
        }
    }
    scene.closeDetail();
    EXPECT_FALSE(scene.detail.closeUpTimer.Enabled());
}

}  // namespace
