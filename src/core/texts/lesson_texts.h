// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include "core/pictures/geometry.h"
#include "core/pictures/image.h"
#include "core/scene/controls.h"
#include "core/scene/scene.h"
#include "core/texts/texts.h"

#include <array>
#include <string>
#include <string_view>

// The labels, the legend and the captions: a picture that explains itself.
// "Labels" (key L) turns them on and off together. It is a setting of how
// the lesson is shown, held by each front-end beside its lesson, never in
// the scene: the scene, its report and every picture with the labels off
// stay as they are.
//
// With the labels on, the main window's client area grows by a strip below
// the picture, with the legend on the left and the caption of what the
// picture shows beside it; and the band diagram names its three lines (E_C,
// E_F, E_V) and the depletion region. Everything here is in the main
// window's client area at factor 1; the front-ends draw the texts with their
// own fonts, at whatever size they show the window, and the strip's pixels
// (stripPicture) under them.
namespace velunor {

// ---- Texts ----------------------------------------------------------------

// The font of the labels' letters, the legend and the captions, and the
// distance between the lines of a caption.
inline constexpr FontDescription LessonFont{"Liberation Sans", Typeface::Sans, 15, false};
inline constexpr int CaptionLineHeight = 18;
// A band label's subscript: smaller, its baseline lower than the letter's.
inline constexpr FontDescription SubscriptFont{"Liberation Sans", Typeface::Sans, 11, false};
inline constexpr int SubscriptDrop = 4;

// The caption under the picture: the close-up's while the detail window is
// shown, else the voltage step's.
Message captionMessage(const Scene& scene);
std::string caption(Language language, const Scene& scene);

// ---- The band diagram's labels -------------------------------------------------

enum class BandEdge { Conduction, Fermi, Valence };
enum class Side { P, N };

// The rows a band edge's line covers on the flat part of one side of the
// step's band diagram, in the main window: the band edges' 3 rows, the Fermi
// level's 2 (its dashes). They follow from the band levels (voltage_steps.h),
// the carriers' places on the lines: an electron's sprite ends one row above
// the conduction-band edge's line, a hole's begins one row below the
// valence-band edge's, and the Fermi level lies two rows below the
// conduction-band edge on the N side and two rows above the valence-band edge
// on the P side.
struct Rows {
    int first;
    int last;
};
Rows edgeRows(BandEdge edge, Side side, int step);

// A label of a band edge: the letter "E" with its subscript ("C", "F", "V"),
// left-aligned in its box, the letter's top at the box's top. Each stands just
// above its line, beyond the end of the line where no carrier ever comes:
// E_C and E_F left of the P side (to the right the Fermi level lies just
// under the conduction-band edge), E_V right of the N side (to the left it
// lies just under the Fermi level).
struct BandLabel {
    BandEdge edge;
    std::string_view subscript;
    Rect box;
};
std::array<BandLabel, 3> bandLabels(int step);
inline constexpr std::string_view BandLabelLetter = "E";

// The depletion region's mark over the bend of the bands around the
// junction: a bracket over the columns the lines bend in (three black
// rectangles: the bar, and a tick down at each end) and the region's name
// centred in the box above it. It stands above every carrier and above the
// junction line.
struct RegionMark {
    Rect name;
    std::array<Rect, 3> bracket;
};
RegionMark depletionRegionMark(int step);

// ---- The strip ----------------------------------------------------------------

inline constexpr int StripHeight = 114;

enum class LegendSymbol { Electron, Hole, Current, OperatingPoint };
struct LegendEntry {
    LegendSymbol symbol;
    Message name;
    Rect symbolBox;  // where stripPicture draws the symbol
    Rect nameBox;    // its name, on one line, vertically centred
};

struct StripLayout {
    Rect strip;  // below the picture, as wide as the window
    std::array<LegendEntry, 4> legend;
    Rect caption;  // the caption, wrapped at the box's width, a line every CaptionLineHeight rows
};
StripLayout stripLayout();

// The strip's pixels under its texts: white, a grey line along its top, and
// the legend's symbols drawn with the program's own artwork (the electron and
// hole sprites, the current's red dashes, the operating point's red cross).
// Its size is the strip's; (0, 0) is the strip's top-left corner.
Image stripPicture();

// The main window's client area, with or without the strip.
Size mainWindowSize(bool labels);

}  // namespace velunor
