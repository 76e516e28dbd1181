// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
// The labels, the legend and the captions as the core decides them: which
// caption each scene has, where the band diagram's labels stand (on the rows
// of the lines the artwork draws, where no carrier ever comes), and the strip
// below the picture.
#include <gtest/gtest.h>

#include "core/layout/layout.h"
#include "core/pictures/artwork/band_diagrams.h"
#include "core/pictures/artwork/sprites.h"
#include "core/texts/lesson_texts.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using velunor::BandEdge;
using velunor::Language;
using velunor::Message;
using velunor::Rect;
using velunor::Scene;
using velunor::Side;

Scene atStep(int step)
{
    Scene scene;
    scene.setPosition(step);
    return scene;
}

TEST(Captions, EachVoltageStepAndTheCloseUpHasItsOwn)
{
    struct Case {
        int step;
        bool closeUp;
        Message message;
        const char* begins;  // in English
    };
    // clang-format off
    const Case cases[] = {
        {0, false, Message::CaptionAt0V, "0 V – equilibrium."},
        {1, false, Message::CaptionInReverseBias, "3 V reverse bias."},
        {2, false, Message::CaptionInReverseBias, "6 V reverse bias."},
        {3, false, Message::CaptionAt9V, "9 V – avalanche breakdown."},
        {3, true, Message::CaptionCloseUp, "Impact ionisation close-up:"},
    };
    // clang-format on
    for (const Case& c : cases) {
        Scene scene = atStep(c.step);
        if (c.closeUp)
            scene.openDetail();
        ASSERT_EQ(scene.detail.shown, c.closeUp);
        EXPECT_EQ(velunor::captionMessage(scene), c.message) << c.step;
        EXPECT_TRUE(velunor::caption(Language::English, scene).starts_with(c.begins)) << c.begins;
    }
    EXPECT_TRUE(velunor::caption(Language::Czech, atStep(2)).starts_with("6 V v závěrném směru."));
    // In every language the 6 V caption names its voltage, and is not 3 V's.
    for (const Language language : velunor::Languages) {
        const std::string at6V = velunor::caption(language, atStep(2));
        EXPECT_NE(at6V.find('6'), std::string::npos) << at6V;
        EXPECT_NE(at6V, velunor::caption(language, atStep(1)));
    }
    // Closed again, the caption is the step's.
    Scene closed = atStep(3);
    closed.openDetail();
    closed.closeDetail();
    EXPECT_EQ(velunor::captionMessage(closed), Message::CaptionAt9V);
}

// The band diagram's picture lies at (2, 8) on the band panel, which lies at
// (-16, -16) in the window.
constexpr int PictureLeft = -14;
constexpr int PictureTop = -8;

// The rows of the black runs in one column of the window, over the band
// diagram of the step alone.
std::vector<velunor::Rows> blackRuns(int step, int column)
{
    const velunor::Image picture = velunor::artwork::bandDiagram(step);
    std::vector<velunor::Rows> runs;
    for (int y = 0; y < picture.height(); ++y) {
        if (picture.pixel(column - PictureLeft, y) != velunor::rgb(0, 0, 0))
            continue;
        const int row = y + PictureTop;
        if (!runs.empty() && runs.back().last == row - 1)
            runs.back().last = row;
        else
            runs.push_back({row, row});
    }
    return runs;
}

// The rows the labels stand by are the rows the artwork draws the lines in,
// for every step, on both sides (in a column where the Fermi level has a dash).
TEST(BandLabels, TheLinesLieOnTheRowsTheBandLevelsGive)
{
    for (int step = 0; step < velunor::VoltageSteps; ++step)
        for (const auto& [side, column] : {std::pair{Side::P, 150}, std::pair{Side::N, 703}}) {
            const std::vector<velunor::Rows> runs = blackRuns(step, column);
            ASSERT_EQ(runs.size(), 3u) << "step " << step << ", column " << column;
            const BandEdge edges[] = {BandEdge::Conduction, BandEdge::Fermi, BandEdge::Valence};
            for (std::size_t i = 0; i < 3; ++i) {
                const velunor::Rows rows = velunor::edgeRows(edges[i], side, step);
                EXPECT_EQ(runs[i].first, rows.first) << "step " << step << ", line " << i;
                EXPECT_EQ(runs[i].last, rows.last) << "step " << step << ", line " << i;
            }
        }
}

// Every label stands just above its line, on the side the core names, and
// covers nothing the band diagram draws; they follow the lines from step to
// step.
TEST(BandLabels, EachStandsJustAboveItsLineOnBlankPicture)
{
    for (int step = 0; step < velunor::VoltageSteps; ++step) {
        const velunor::Image picture = velunor::artwork::bandDiagram(step);
        const auto blank = [&](const Rect& box) {
            for (int y = box.top; y < box.bottom(); ++y)
                for (int x = box.left; x < box.right(); ++x)
                    if (picture.pixel(x - PictureLeft, y - PictureTop) != velunor::rgb(255, 255, 255))
                        return testing::AssertionFailure() << "drawn at " << x << ", " << y;
            return testing::AssertionSuccess();
        };
        for (const velunor::BandLabel& label : velunor::bandLabels(step)) {
            const Side side = label.edge == BandEdge::Valence ? Side::N : Side::P;
            EXPECT_EQ(label.box.bottom() + 1, velunor::edgeRows(label.edge, side, step).first) << label.subscript;
            EXPECT_TRUE(side == Side::P ? label.box.right() <= 74 : label.box.left >= 766) << label.subscript;
            EXPECT_TRUE(blank(label.box)) << "step " << step << ", E_" << label.subscript;
        }
        const velunor::RegionMark mark = velunor::depletionRegionMark(step);
        EXPECT_TRUE(blank(mark.name)) << step;
        for (const Rect& part : mark.bracket)
            EXPECT_TRUE(blank(part)) << step;
        // The bracket spans the bend: beside it on either side the
        // conduction-band edge lies on its flat rows.
        const Rect bar = mark.bracket[0];
        EXPECT_EQ(blackRuns(step, bar.left - 1).front().first,
                  velunor::edgeRows(BandEdge::Conduction, Side::P, step).first);
        EXPECT_EQ(blackRuns(step, bar.right()).front().first,
                  velunor::edgeRows(BandEdge::Conduction, Side::N, step).first);
    }
    EXPECT_NE(velunor::bandLabels(0)[0].box, velunor::bandLabels(3)[0].box);
}

// Seen in the picture alone: where the line a label names ends, next to the
// label (right of E_C, left of E_V), it begins one row below the label: the
// top line for E_C, the bottom one for E_V.
TEST(BandLabels, TheBandEdgesLabelsStandOnTheRowsOfTheLinesTheyEnd)
{
    for (int step = 0; step < velunor::VoltageSteps; ++step)
        for (const velunor::BandLabel& label : velunor::bandLabels(step)) {
            if (label.edge == BandEdge::Fermi)
                continue;
            const bool right = label.edge == BandEdge::Conduction;
            int column = right ? label.box.right() : label.box.left - 1;
            while (blackRuns(step, column).empty() && column > 0 && column < 816)
                column += right ? 1 : -1;
            const std::vector<velunor::Rows> runs = blackRuns(step, column);
            ASSERT_FALSE(runs.empty()) << "step " << step << ", E_" << label.subscript;
            const velunor::Rows line = right ? runs.front() : runs.back();
            EXPECT_EQ(line.first, label.box.bottom() + 1)
                << "step " << step << ", E_" << label.subscript << ", column " << column;
            EXPECT_LE(std::abs(column - (right ? label.box.right() : label.box.left)), 16)
                << "the line ends next to the label";
        }
}

// Everything the labels cover, in the window.
std::vector<Rect> labelled(int step)
{
    std::vector<Rect> covered;
    for (const velunor::BandLabel& label : velunor::bandLabels(step))
        covered.push_back(label.box);
    const velunor::RegionMark mark = velunor::depletionRegionMark(step);
    covered.push_back(mark.name);
    covered.insert(covered.end(), mark.bracket.begin(), mark.bracket.end());
    return covered;
}

// Checks the scene's main window: no shown carrier, and no shown sign, lies
// under a label. Returns how many carriers it saw.
int checkNothingCovered(const Scene& scene, const std::string& when)
{
    const velunor::MainWindow& window = scene.main;
    const int step = window.voltageSelector.Position();
    const velunor::Point panel = window.bandPanel.place.topLeft();
    std::vector<Rect> shown;
    for (int slot = 1; slot <= velunor::CarrierCount; ++slot)
        if (window.carrier(slot).Visible())
            shown.push_back(window.carrier(slot).place.translated(panel));
    for (const velunor::Picture* sign : {&window.plusSign, &window.minusSign})
        if (sign->Visible())
            shown.push_back(Rect{sign->place.left, sign->place.top, 39, 39}.translated(panel));
    for (const Rect& covered : labelled(step))
        for (const Rect& thing : shown)
            if (!velunor::intersect(covered, thing).empty()) {
                ADD_FAILURE() << when << ": a label at " << covered.left << ", " << covered.top
                              << " covers a carrier or sign at " << thing.left << ", " << thing.top;
                return 0;
            }
    return static_cast<int>(shown.size());
}

// Every place a carrier reaches, on every way to every step: after each
// change of the voltage, tick by tick, long enough for every run to come
// round; and at 9 V with the close-up open.
TEST(BandLabels, NoCarrierEverPassesUnderALabel)
{
    int seen = 0;
    for (int from = 0; from < velunor::VoltageSteps; ++from)
        for (int to = 0; to < velunor::VoltageSteps; ++to) {
            Scene scene = atStep(from);
            for (int tick = 0; tick < 60; ++tick)
                scene.fireMainTimers();
            scene.setPosition(to);
            for (int tick = 0; tick < 400; ++tick) {
                seen += checkNothingCovered(scene, std::to_string(from) + " to " + std::to_string(to) + ", tick " +
                                                       std::to_string(tick));
                scene.fireMainTimers();
            }
        }
    Scene closeUp = atStep(3);
    closeUp.openDetail();
    for (int tick = 0; tick < 600; ++tick) {
        closeUp.fireDetailTimer();
        if (tick % 3 == 0)
            closeUp.fireMainTimers();
        seen += checkNothingCovered(closeUp, "close-up, tick " + std::to_string(tick));
    }
    EXPECT_GT(seen, 100000);
}

TEST(Strip, LiesBelowThePictureWithItsBoxesInside)
{
    EXPECT_EQ(velunor::mainWindowSize(false), velunor::mainWindowSize());
    EXPECT_EQ(velunor::mainWindowSize(false), (velunor::Size{816, 498}));
    EXPECT_EQ(velunor::mainWindowSize(true), (velunor::Size{816, 498 + velunor::StripHeight}));

    const velunor::StripLayout layout = velunor::stripLayout();
    EXPECT_EQ(layout.strip, (Rect{0, 498, 816, velunor::StripHeight}));
    std::vector<Rect> boxes{layout.caption};
    for (const velunor::LegendEntry& entry : layout.legend) {
        boxes.push_back(entry.symbolBox);
        boxes.push_back(entry.nameBox);
    }
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_TRUE(layout.strip.contains(boxes[i])) << i;
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_TRUE(velunor::intersect(boxes[i], boxes[j]).empty()) << i << " and " << j;
    }
    EXPECT_EQ(layout.caption.height % velunor::CaptionLineHeight, 0);
}

// The legend shows the program's own sprites, as the picture shows them.
TEST(Strip, ThePictureDrawsTheLegendsSymbols)
{
    const velunor::Image strip = velunor::stripPicture();
    const velunor::StripLayout layout = velunor::stripLayout();
    ASSERT_EQ(strip.size(), layout.strip.size());
    const auto contains = [&](const Rect& box, const velunor::Image& sprite) {
        const Rect inStrip = box.translated({-layout.strip.left, -layout.strip.top});
        for (int top = inStrip.top; top + sprite.height() <= inStrip.bottom(); ++top)
            for (int left = inStrip.left; left + sprite.width() <= inStrip.right(); ++left) {
                bool same = true;
                for (int y = 0; y < sprite.height() && same; ++y)
                    for (int x = 0; x < sprite.width() && same; ++x)
                        same = strip.pixel(left + x, top + y) == sprite.pixel(x, y);
                if (same)
                    return true;
            }
        return false;
    };
    EXPECT_TRUE(contains(layout.legend[0].symbolBox, velunor::artwork::electronSprite()));
    EXPECT_TRUE(contains(layout.legend[1].symbolBox, velunor::artwork::holeSprite()));
    const auto reds = [&](const Rect& box) {
        int count = 0;
        for (int y = box.top; y < box.bottom(); ++y)
            for (int x = box.left; x < box.right(); ++x)
                count += strip.pixel(x - layout.strip.left, y - layout.strip.top) == velunor::rgb(255, 0, 0);
        return count;
    };
    EXPECT_EQ(reds(layout.legend[2].symbolBox), 2 * 8 * 3) << "two dashes of 8 x 3";
    EXPECT_GT(reds(layout.legend[3].symbolBox), 0);
    // Nothing but white beside the symbols and the top edge.
    for (const velunor::LegendEntry& entry : layout.legend)
        EXPECT_EQ(reds(entry.nameBox), 0);
    EXPECT_EQ(reds(layout.caption), 0);
}

}  // namespace
