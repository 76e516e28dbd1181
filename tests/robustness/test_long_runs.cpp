// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
// Long runs: 576,000 ticks (a day at 150 ms) at each running voltage, driven
// straight through the handlers. Every `Left` stays in its run at every tick,
// the scene is periodic once settled, and the full invariants hold whenever
// they are checked.
#include <gtest/gtest.h>

#include "invariants.h"

#include "app/application.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using robustness::Findings;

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

std::string outOfRuns(const TForm1& form, const std::vector<CarrierRun>& runs)
{
    for (const CarrierRun& run : runs)
        for (int slot : run.members) {
            const int left = form.Carriers[slot]->Left();
            if (left < run.first || left > run.last)
                return std::string(run.role) + " slot " + std::to_string(slot) + " at Left " + std::to_string(left)
                       + ", outside " + std::to_string(run.first) + ".." + std::to_string(run.last);
        }
    return {};
}

// Everything the animation moves in the main window.
std::vector<int> snapshot(const TForm1& form)
{
    std::vector<int> state{FlowPhase};
    for (int slot = 1; slot <= velunor::CarrierCount; ++slot) {
        const controls::Picture* carrier = form.Carriers[slot];
        state.insert(state.end(), {carrier->Left(), carrier->Top(), carrier->Visible()});
    }
    for (const robustness::DashPlace& place : robustness::DashPlaces)
        state.push_back((form.*place.strip)->pos().x() * 1000 + (form.*place.strip)->pos().y());
    return state;
}

class LongRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        FlowPhase = 0;
        windows.emplace(velunor::createWindows());
    }

    TForm1& form() { return *windows->form1; }

    // Ticks the running timer of the main window for a day; the trains are
    // allowed `settle` ticks before the avalanche's pair runs apply.
    void runDay(const std::vector<CarrierRun>& runs, long settle, const std::vector<CarrierRun>& fromStart)
    {
        controls::Timer* timer = form().Timer1->Enabled() ? form().Timer1 : form().Timer3;
        ASSERT_TRUE(timer->Enabled());
        std::vector<int> periodStart;
        for (long tick = 1; tick <= DayOfTicks; ++tick) {
            timer->fire();
            const std::string outside = outOfRuns(form(), tick > settle ? runs : fromStart);
            ASSERT_TRUE(outside.empty()) << "tick " << tick << ": " << outside;
            if (tick % CheckEvery == 0 || tick == DayOfTicks) {
                const Findings findings = robustness::checkAll(form(), *windows->form2, false);
                ASSERT_TRUE(findings.empty()) << "tick " << tick << ":\n" << findings.text();
            }
            if (tick > settle && (tick - settle) % Period == 0) {
                if (periodStart.empty())
                    periodStart = snapshot(form());
                else
                    ASSERT_EQ(snapshot(form()), periodStart) << "tick " << tick << ": the scene no longer repeats";
            }
        }
    }

    std::optional<velunor::Windows> windows;
};

TEST_F(LongRun, ADayAt3V)
{
    form().ScrollBar1->setPosition(1);
    runDay(DriftRuns, 0, DriftRuns);
}

TEST_F(LongRun, ADayAt6V)
{
    form().ScrollBar1->setPosition(1);
    form().ScrollBar1->setPosition(2);
    runDay(DriftRuns, 0, DriftRuns);
}

// Straight after the lining-up, before every pair has been created once, the
// pair carriers stand where the lining-up put them and run on from there.
const std::vector<CarrierRun> AvalancheStart{
    {{13, 14, 15}, 60, 416, "P-side electron"},
    {{16, 17, 18}, 448, 804, "N-side hole"},
    {{2, 6, 10}, 420, 776, "lead electron"},
    {{20, 24, 28}, 88, 444, "relay hole"},
};

TEST_F(LongRun, ADayAt9V)
{
    form().ScrollBar1->setPosition(3);
    runDay(AvalancheRuns, 2 * 90, AvalancheStart);
}

// After the avalanche the drift takes the trains back into its runs.
TEST_F(LongRun, ADayAt3VAfterTheAvalanche)
{
    form().ScrollBar1->setPosition(3);
    for (int tick = 0; tick < 1000; ++tick)
        form().Timer3->fire();
    form().ScrollBar1->setPosition(1);
    runDay(DriftRuns, 0, DriftRuns);
}

// The close-up repeats every 110 of its ticks, whatever the main window does
// (two hours of its 50 ms ticks: its window is shown, which makes a tick dearer).
TEST_F(LongRun, TwoHoursOfTheCloseUp)
{
    TForm2& detail = *windows->form2;
    form().ScrollBar1->setPosition(3);
    detail.beginModal();
    std::vector<int> cycleStart;
    for (long tick = 1; tick <= DayOfTicks / 4; ++tick) {
        detail.Timer1->fire();
        if (tick % 3 == 0)
            form().Timer3->fire();
        Findings findings;
        robustness::checkDetailWindow(findings, detail);
        ASSERT_TRUE(findings.empty()) << "detail tick " << tick << ":\n" << findings.text();
        if (tick % 110 == 0) {
            const std::vector<int> state{detail.Image1->Left(), detail.Image1->Top(), detail.Image4->Left(),
                                         detail.Image4->Top(),  detail.Image5->Left(), detail.Image5->Top(),
                                         detail.Image3->Visible()};
            if (tick >= 220) {
                if (cycleStart.empty())
                    cycleStart = state;
                else
                    ASSERT_EQ(state, cycleStart) << "detail tick " << tick;
            }
        }
    }
    detail.close();
}

}  // namespace
