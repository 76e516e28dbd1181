// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include <gtest/gtest.h>

#include "core/scene/main_window_scene.h"
#include "core/scene/scene.h"

#include <ostream>

// How the three pairs of every lead electron spread out after it comes back
// to the junction at 9 V, worked out by hand from the spacing rules.
//
// Straight from creation to 9 V the lead electrons stand on 724 (the first),
// 604 (the second) and 484 (the third). At 4 px a tick they reach 780, and come
// back to 420, in ticks 14, 44 and 74. Counting k ticks from that return:
//
// Electrons (lead L = 420 + 4k; all move +4 before the rules):
//  - first pair, made on 424: +2 more while less than 30 ahead of the lead,
//    so L+4, L+6, ... L+30 at k = 13, and L+30 from then on;
//  - second pair, made on 428: +4 more while less than 32 ahead of the first
//    pair's electron as it stands after its own +2. That gap runs 4, 6, ...
//    30 at k = 13, then 34 at k = 14 and no more: the electron ends at L+64;
//  - third pair, made on 428 at k = 4 (L = 436): 2 px less while less than
//    30 px behind the lead, so L-8, L-10, ... L-30 at k = 15, and L-30 from
//    then on.
// Holes (all move -4 before the rules):
//  - first pair, made on 422: 4 px more while closer than 28 to the second
//    pair's hole;
//  - second pair, made on 426: 2 px more while closer than 30 to the third
//    pair's hole, which until k = 4 is still far off to the left (142 - 4k);
//  - third pair, made on 426 at k = 4: no rule.
//  So up to k = 4 the holes stand on 422 - 8k and 426 - 6k (414 and 420 at
//  k = 1). From k = 4 (390, 402, 426) the gaps first/second and
//  second/third run 12/24, 14/26, 16/28, 18/30, 22/30, 26/30, 30/30 and then
//  stay at 30/30: at k = 30 the holes stand on 262, 292 and 322.
namespace {

using Carrier = velunor::Slot;

struct LeadElectron {
    const char* name;
    Carrier lead;
    int returnTick;  // ticks after going straight to 9 V
    // The three pairs: electron, hole.
    Carrier electron1, hole1, electron2, hole2, electron3, hole3;
};

void PrintTo(const LeadElectron& row, std::ostream* out)
{
    *out << row.name;
}

using namespace velunor::slot;
// clang-format off
const LeadElectron Leads[] = {
    {"FirstLead", AvalancheLead1, 14, Lead1Pair1Electron, Lead1Pair1Hole, Lead1Pair2Electron, Lead1Pair2Hole,
     Lead1Pair3Electron, Lead1Pair3Hole},
    {"SecondLead", AvalancheLead2, 44, Lead2Pair1Electron, Lead2Pair1Hole, Lead2Pair2Electron, Lead2Pair2Hole,
     Lead2Pair3Electron, Lead2Pair3Hole},
    {"ThirdLead", AvalancheLead3, 74, Lead3Pair1Electron, Lead3Pair1Hole, Lead3Pair2Electron, Lead3Pair2Hole,
     Lead3Pair3Electron, Lead3Pair3Hole},
};
// clang-format on

class PairSpacing : public ::testing::TestWithParam<LeadElectron> {
protected:
    int left(Carrier carrier) const { return scene.main.carrier(carrier).Left(); }
    void ticks(int count)
    {
        for (int i = 0; i < count; ++i)
            scene.fireMainTimers();
    }

    velunor::Scene scene;
};

TEST_P(PairSpacing, PairsSpreadFromTheJunctionAndSettle)
{
    const LeadElectron& row = GetParam();
    scene.setPosition(3);

    ticks(row.returnTick);
    ASSERT_EQ(left(row.lead), 420);

    ticks(1);
    EXPECT_EQ(left(row.lead), 424);
    EXPECT_EQ(left(row.electron1), 430) << "first pair: 4 and 2 px";
    EXPECT_EQ(left(row.electron2), 436) << "second pair: 4 and 4 px";
    EXPECT_EQ(left(row.hole1), 414) << "first pair: 4 and 4 px";
    EXPECT_EQ(left(row.hole2), 420) << "second pair: 4 and 2 px";

    ticks(4);  // one tick after the third pair was made on 428 and 426
    EXPECT_EQ(left(row.lead), 440);
    EXPECT_EQ(left(row.electron3), 430) << "third pair: 4 px less 2";
    EXPECT_EQ(left(row.hole3), 422) << "third pair: 4 px";
    EXPECT_EQ(left(row.hole2), 396);
    EXPECT_EQ(left(row.hole1), 382);

    ticks(25);  // 30 ticks after the return: all settled
    const int lead = left(row.lead);
    EXPECT_EQ(lead, 540);
    EXPECT_EQ(left(row.electron1) - lead, 30);
    EXPECT_EQ(left(row.electron2) - left(row.electron1), 34);
    EXPECT_EQ(lead - left(row.electron3), 30);
    EXPECT_EQ(left(row.hole3), 322);
    EXPECT_EQ(left(row.hole3) - left(row.hole2), 30);
    EXPECT_EQ(left(row.hole2) - left(row.hole1), 30);
}

INSTANTIATE_TEST_SUITE_P(EveryLeadElectron, PairSpacing, ::testing::ValuesIn(Leads),
                         [](const ::testing::TestParamInfo<LeadElectron>& info) { return info.param.name; });

}  // namespace
