// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "core/texts/lesson_texts.h"

#include "core/layout/layout.h"
#include "core/pictures/artwork/palette.h"
#include "core/pictures/artwork/raster.h"
#include "core/pictures/artwork/sprites.h"
#include "core/scene/voltage_steps.h"

#include <algorithm>

namespace velunor {
namespace {

// Where the band-diagram panel lies in the window: a carrier's `Left` and
// `Top` on it plus these are its column and row in the window.
int bandPanelLeft()
{
    return propertiesOf(MainWindow::description(), &MainWindow::bandPanel).left;
}
int bandPanelTop()
{
    return propertiesOf(MainWindow::description(), &MainWindow::bandPanel).top;
}

// How the carriers sit on the lines (see edgeRows): the middle row of each
// band edge's 3-row line, counted from a carrier's top.
constexpr int ConductionBelowElectronTop = 14;  // the sprite's 12 rows, one blank row, then the line
constexpr int ValenceAboveHoleTop = 3;          // the line, one blank row, then the sprite
constexpr int FermiBelowConduction = 4;         // first row of the Fermi level, N side
constexpr int FermiAboveValence = 5;            // first row of the Fermi level, P side

int conductionMiddle(Side side, int step)
{
    const BandLevels& level = Levels.at(static_cast<std::size_t>(step));
    return (side == Side::P ? level.electronP : level.electronN) + bandPanelTop() + ConductionBelowElectronTop;
}

int valenceMiddle(Side side, int step)
{
    const BandLevels& level = Levels.at(static_cast<std::size_t>(step));
    return (side == Side::P ? level.holeP : level.holeN) + bandPanelTop() - ValenceAboveHoleTop;
}

// The labels' boxes: wide enough for "E" and its subscript, high enough for
// the letter and the lowered subscript with its descent.
constexpr int LabelWidth = 24;
constexpr int LabelHeight = 22;
// Carriers are shown with their `Left` from BandWindowFirst to
// BandWindowLast on the band panel, 17 columns wide: nothing of them lies
// left of column 74 of the window or right of column 765. The labels keep
// two columns off.
constexpr int CarrierWidth = 17;
constexpr int LabelsOff = 2;
int labelsLeftOfP()  // their left edge
{
    return BandWindowFirst + bandPanelLeft() - LabelsOff - LabelWidth;
}
int labelsRightOfN()  // their left edge
{
    return BandWindowLast + bandPanelLeft() + CarrierWidth + LabelsOff;
}
// A label's box ends this many rows above the first row of its line.
constexpr int LabelGap = 1;

Rect labelAbove(Rows line, int left)
{
    return {left, line.first - LabelGap - LabelHeight, LabelWidth, LabelHeight};
}

// The lines bend over columns 404 to 466 of the band diagram's picture
// (artwork/band_diagrams.cpp), 390 to 452 of the window; the junction line
// begins at its row 104, row 96 of the window.
constexpr int BendFirstColumn = 390;
constexpr int BendLastColumn = 452;
constexpr int JunctionColumn = 420;
constexpr int JunctionLineTop = 96;
constexpr int BracketHeight = 6;
constexpr int RegionNameWidth = 280;
constexpr int RegionNameHeight = 20;
constexpr int RegionNameGap = 2;

// The strip.
constexpr int StripMargin = 10;
constexpr int LegendLeft = 12;
constexpr int LegendPitch = 24;
constexpr int SymbolWidth = 24;
constexpr int SymbolHeight = 17;
constexpr int LegendNameLeft = LegendLeft + SymbolWidth + 8;
constexpr int LegendNameWidth = 118;
constexpr int LegendNameHeight = 21;
constexpr int CaptionLeft = LegendNameLeft + LegendNameWidth + 10;
constexpr int CaptionLines = 5;
constexpr Rgb StripEdge = rgb(160, 160, 160);

}  // namespace

Message captionMessage(const Scene& scene)
{
    if (scene.detail.shown)
        return Message::CaptionCloseUp;
    constexpr std::array<Message, VoltageSteps> ByStep{Message::CaptionAt0V, Message::CaptionInReverseBias,
                                                       Message::CaptionInReverseBias, Message::CaptionAt9V};
    return ByStep.at(static_cast<std::size_t>(scene.main.voltageSelector.Position()));
}

std::string caption(Language language, const Scene& scene)
{
    const int volts = VoltsPerStep * scene.main.voltageSelector.Position();
    return text(language, captionMessage(scene), {std::to_string(volts)});
}

Rows edgeRows(BandEdge edge, Side side, int step)
{
    switch (edge) {
    case BandEdge::Conduction: {
        const int middle = conductionMiddle(side, step);
        return {middle - 1, middle + 1};
    }
    case BandEdge::Valence: {
        const int middle = valenceMiddle(side, step);
        return {middle - 1, middle + 1};
    }
    case BandEdge::Fermi: {
        const int first = side == Side::N ? conductionMiddle(side, step) + FermiBelowConduction
                                          : valenceMiddle(side, step) - FermiAboveValence;
        return {first, first + 1};
    }
    }
    return {};
}

std::array<BandLabel, 3> bandLabels(int step)
{
    // clang-format off
    return {{
        {BandEdge::Conduction, "C", labelAbove(edgeRows(BandEdge::Conduction, Side::P, step), labelsLeftOfP())},
        {BandEdge::Fermi, "F", labelAbove(edgeRows(BandEdge::Fermi, Side::P, step), labelsLeftOfP())},
        {BandEdge::Valence, "V", labelAbove(edgeRows(BandEdge::Valence, Side::N, step), labelsRightOfN())},
    }};
    // clang-format on
}

RegionMark depletionRegionMark(int step)
{
    // Above the junction line, and above the P side's electrons, the highest
    // carriers there are.
    const int electronTop = Levels.at(static_cast<std::size_t>(step)).electronP + bandPanelTop();
    // One past the ticks' last row: two blank rows between them and what lies below.
    const int bottom = std::min(JunctionLineTop, electronTop) - 2;
    const int bar = bottom - BracketHeight;
    const int width = BendLastColumn - BendFirstColumn + 1;
    return {
        {JunctionColumn - RegionNameWidth / 2, bar - RegionNameGap - RegionNameHeight, RegionNameWidth,
         RegionNameHeight},
        {{{BendFirstColumn, bar, width, 1},
          {BendFirstColumn, bar + 1, 1, BracketHeight - 1},
          {BendLastColumn, bar + 1, 1, BracketHeight - 1}}},
    };
}

StripLayout stripLayout()
{
    const int top = mainWindowSize().height;
    const int width = mainWindowSize().width;
    StripLayout layout{{0, top, width, StripHeight}, {}, {}};
    // clang-format off
    constexpr std::array<std::pair<LegendSymbol, Message>, 4> Entries{{
        {LegendSymbol::Electron, Message::LegendElectron},
        {LegendSymbol::Hole, Message::LegendHole},
        {LegendSymbol::Current, Message::LegendCurrent},
        {LegendSymbol::OperatingPoint, Message::LegendOperatingPoint},
    }};
    // clang-format on
    for (std::size_t i = 0; i < Entries.size(); ++i) {
        const int row = top + StripMargin + LegendPitch * static_cast<int>(i);
        layout.legend[i] = {Entries[i].first,
                            Entries[i].second,
                            {LegendLeft, row + (LegendNameHeight - SymbolHeight) / 2, SymbolWidth, SymbolHeight},
                            {LegendNameLeft, row, LegendNameWidth, LegendNameHeight}};
    }
    layout.caption = {CaptionLeft, top + StripMargin, width - CaptionLeft - StripMargin,
                      CaptionLines * CaptionLineHeight};
    return layout;
}

Image stripPicture()
{
    const StripLayout layout = stripLayout();
    const Point origin = layout.strip.topLeft();
    artwork::Raster raster(layout.strip.width, layout.strip.height);
    raster.row(0, 0, layout.strip.width - 1, StripEdge);
    const Image electron = artwork::electronSprite();
    const Image hole = artwork::holeSprite();
    for (const LegendEntry& entry : layout.legend) {
        const Rect box = entry.symbolBox.translated({-origin.x, -origin.y});
        const int middleX = box.left + box.width / 2;
        const int middleY = box.top + box.height / 2;
        switch (entry.symbol) {
        case LegendSymbol::Electron:
        case LegendSymbol::Hole: {
            const Image& sprite = entry.symbol == LegendSymbol::Electron ? electron : hole;
            const int left = middleX - sprite.width() / 2;
            const int top = middleY - sprite.height() / 2;
            for (int y = 0; y < sprite.height(); ++y)
                for (int x = 0; x < sprite.width(); ++x)
                    raster.set(left + x, top + y, sprite.pixel(x, y));
            break;
        }
        case LegendSymbol::Current:
            // As the dash strips along the wires: 3 rows, 8 columns red, 8 white.
            for (int x = box.left; x < box.right(); x += 16)
                raster.fill(x, std::min(x + 7, box.right() - 1), middleY - 1, middleY + 1, artwork::colour::Red);
            break;
        case LegendSymbol::OperatingPoint: {
            // As the characteristic marks it, in small: a red cross 7 pixels
            // wide, with red lines up to the voltage axis and across to the
            // current axis (here one pixel thick, along the box's top and
            // right edge).
            const int axisRow = box.top;
            const int axisColumn = box.right() - 1;
            const int x = box.left + 6;
            const int y = box.bottom() - 5;
            raster.row(axisRow, box.left, axisColumn, artwork::colour::Black);
            raster.column(axisColumn, axisRow, box.bottom() - 1, artwork::colour::Black);
            raster.column(x, axisRow + 1, y + 3, artwork::colour::Red);
            raster.row(y, x - 3, axisColumn - 1, artwork::colour::Red);
            break;
        }
        }
    }
    return std::move(raster).image();
}

Size mainWindowSize(bool labels)
{
    const Size picture = mainWindowSize();
    return {picture.width, picture.height + (labels ? StripHeight : 0)};
}

}  // namespace velunor
