// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
// The main window's controls, in creation order (= drawing order).
#include "core/artwork/palette.h"
#include "core/main_window.h"

namespace velunor {
namespace {

using W = MainWindow;

// The fonts the table names by address in its .font fields: this one for the region letters Label2
// ("P") and Label3 ("N"), bold at size 35. The entries keep only a pointer, so each font must
// outlive the table; as constexpr objects at namespace scope they last for the whole program. An
// entry that names no font gets the window's MainWindowFont.
constexpr FontDescription RegionLetterFont{"MS Sans Serif", Typeface::Sans, 35, true};
// The voltage read-out Label1 uses this serif face, bold at 16. Its entry names no caption: the
// MainWindow constructor sets it to the read-out for step 0, and ScrollBar1Change rewrites it at
// every step. With no width or height, the label is placed by its corner alone (see
// placeInWindow).
constexpr FontDescription ReadOutFont{"Times New Roman", Typeface::Serif, 16, true};
// The "Detail" button Button1 uses this serif face, bold at 11. Its caption also comes from the
// texts in the constructor, and its entry starts it disabled. ScrollBar1Change enables it only at
// the step whose scene runs the avalanche, the last one.
constexpr FontDescription ButtonFont{"Times New Roman", Typeface::Serif, 11, true};

// Each entry holds the control's member, the panel it lies in (nullptr for the client area) and
// its properties; placeInWindow adds each parent's left and top. Panel2 sits at -16, -16, so
// Image1 at 2, 8 in it lies at -14, -8 in the window and is cut to the client area. The four
// graphs, like the four band diagrams, share one place, and only the 0 V one starts visible,
// matching the scene at step 0. Later entries draw over earlier ones, so the carriers, listed
// after the band diagrams, stay on top of them.
constexpr ControlDescription<W> Controls[] = {
    {&W::Image30, nullptr, {.name = "Image30", .left = 568, .top = 312, .width = 193, .height = 177, .bitmap = Bitmap::Graph0V}},
    {&W::Image32, nullptr, {.name = "Image32", .left = 568, .top = 312, .width = 193, .height = 177, .visible = false, .bitmap = Bitmap::Graph3V}},
    {&W::Image38, nullptr, {.name = "Image38", .left = 568, .top = 312, .width = 193, .height = 177, .visible = false, .bitmap = Bitmap::Graph6V}},
    {&W::Image39, nullptr, {.name = "Image39", .left = 568, .top = 312, .width = 193, .height = 177, .visible = false, .bitmap = Bitmap::Graph9V}},
    {&W::Panel2, nullptr, {.name = "Panel2", .left = -16, .top = -16, .width = 832, .height = 321}},
    {&W::Panel1, nullptr, {.name = "Panel1", .left = 0, .top = 377, .width = 185, .height = 121, .colour = artwork::colour::SkyBlue, .bevelWidth = 3}},
    {&W::Panel3, nullptr, {.name = "Panel3", .left = 288, .top = 320, .width = 201, .height = 177, .colour = artwork::colour::White}},
    {&W::Timer1, nullptr, {.name = "Timer1", .enabled = false, .interval = 150}},
    {&W::Timer3, nullptr, {.name = "Timer3", .enabled = false, .interval = 150}},

    {&W::Image4, &W::Panel2, {.name = "Image4", .left = 2, .top = 8, .width = 873, .height = 353, .visible = false, .bitmap = Bitmap::BandDiagram9V}},
    {&W::Image2, &W::Panel2, {.name = "Image2", .left = 2, .top = 8, .width = 873, .height = 353, .visible = false, .bitmap = Bitmap::BandDiagram3V}},
    {&W::Image3, &W::Panel2, {.name = "Image3", .left = 2, .top = 8, .width = 873, .height = 353, .visible = false, .bitmap = Bitmap::BandDiagram6V}},
    {&W::Image1, &W::Panel2, {.name = "Image1", .left = 2, .top = 8, .width = 873, .height = 353, .bitmap = Bitmap::BandDiagram0V}},
    {&W::Image6, &W::Panel2, {.name = "Image6", .left = 32, .top = 184, .width = 49, .height = 49, .visible = false, .bitmap = Bitmap::MinusSign}},
    {&W::Image5, &W::Panel2, {.name = "Image5", .left = 792, .top = 184, .width = 49, .height = 49, .visible = false, .bitmap = Bitmap::PlusSign}},
    {&W::Image11, &W::Panel2, {.name = "Image11", .left = 435, .top = 230, .width = 17, .height = 17, .bitmap = Bitmap::Hole, .transparent = true}},
    {&W::Image10, &W::Panel2, {.name = "Image10", .left = 405, .top = 209, .width = 17, .height = 17, .bitmap = Bitmap::Hole, .transparent = true}},
    {&W::Image9, &W::Panel2, {.name = "Image9", .left = 375, .top = 208, .width = 17, .height = 17, .bitmap = Bitmap::Hole, .transparent = true}},
    {&W::Image8, &W::Panel2, {.name = "Image8", .left = 345, .top = 208, .width = 17, .height = 17, .bitmap = Bitmap::Hole, .transparent = true}},
    {&W::Image7, &W::Panel2, {.name = "Image7", .left = 315, .top = 208, .width = 17, .height = 17, .bitmap = Bitmap::Hole, .transparent = true}},
    {&W::Image17, &W::Panel2, {.name = "Image17", .left = 135, .top = 208, .width = 17, .height = 17, .bitmap = Bitmap::Hole, .transparent = true}},
    {&W::Image18, &W::Panel2, {.name = "Image18", .left = 165, .top = 208, .width = 17, .height = 17, .bitmap = Bitmap::Hole, .transparent = true}},
    {&W::Image19, &W::Panel2, {.name = "Image19", .left = 195, .top = 208, .width = 17, .height = 17, .bitmap = Bitmap::Hole, .transparent = true}},
    {&W::Image20, &W::Panel2, {.name = "Image20", .left = 225, .top = 208, .width = 17, .height = 17, .bitmap = Bitmap::Hole, .transparent = true}},
    {&W::Image21, &W::Panel2, {.name = "Image21", .left = 255, .top = 208, .width = 17, .height = 17, .bitmap = Bitmap::Hole, .transparent = true}},
    {&W::Image22, &W::Panel2, {.name = "Image22", .left = 285, .top = 208, .width = 17, .height = 17, .bitmap = Bitmap::Hole, .transparent = true}},
    {&W::Image31, &W::Panel2, {.name = "Image31", .left = 124, .top = 154, .width = 17, .height = 17, .bitmap = Bitmap::Electron, .transparent = true}},
    {&W::Image33, &W::Panel2, {.name = "Image33", .left = 244, .top = 154, .width = 17, .height = 17, .bitmap = Bitmap::Electron, .transparent = true}},
    {&W::Image34, &W::Panel2, {.name = "Image34", .left = 364, .top = 154, .width = 17, .height = 17, .bitmap = Bitmap::Electron, .transparent = true}},
    {&W::Image35, &W::Panel2, {.name = "Image35", .left = 528, .top = 236, .width = 17, .height = 17, .bitmap = Bitmap::Hole, .transparent = true}},
    {&W::Image36, &W::Panel2, {.name = "Image36", .left = 648, .top = 236, .width = 17, .height = 17, .bitmap = Bitmap::Hole, .transparent = true}},
    {&W::Image37, &W::Panel2, {.name = "Image37", .left = 768, .top = 236, .width = 17, .height = 17, .bitmap = Bitmap::Hole, .transparent = true}},
    {&W::Image41, &W::Panel2, {.name = "Image41", .left = 105, .top = 208, .width = 17, .height = 17, .bitmap = Bitmap::Hole, .transparent = true}},
    {&W::Image16, &W::Panel2, {.name = "Image16", .left = 436, .top = 165, .width = 17, .height = 17, .bitmap = Bitmap::Electron, .transparent = true}},
    {&W::Image14, &W::Panel2, {.name = "Image14", .left = 466, .top = 182, .width = 17, .height = 17, .bitmap = Bitmap::Electron, .transparent = true}},
    {&W::Image15, &W::Panel2, {.name = "Image15", .left = 496, .top = 182, .width = 17, .height = 17, .bitmap = Bitmap::Electron, .transparent = true}},
    {&W::Image13, &W::Panel2, {.name = "Image13", .left = 526, .top = 182, .width = 17, .height = 17, .bitmap = Bitmap::Electron, .transparent = true}},
    {&W::Image12, &W::Panel2, {.name = "Image12", .left = 556, .top = 182, .width = 17, .height = 17, .bitmap = Bitmap::Electron, .transparent = true}},
    {&W::Image23, &W::Panel2, {.name = "Image23", .left = 586, .top = 182, .width = 17, .height = 17, .bitmap = Bitmap::Electron, .transparent = true}},
    {&W::Image24, &W::Panel2, {.name = "Image24", .left = 616, .top = 182, .width = 17, .height = 17, .bitmap = Bitmap::Electron, .transparent = true}},
    {&W::Image25, &W::Panel2, {.name = "Image25", .left = 646, .top = 182, .width = 17, .height = 17, .bitmap = Bitmap::Electron, .transparent = true}},
    {&W::Image26, &W::Panel2, {.name = "Image26", .left = 676, .top = 182, .width = 17, .height = 17, .bitmap = Bitmap::Electron, .transparent = true}},
    {&W::Image27, &W::Panel2, {.name = "Image27", .left = 706, .top = 182, .width = 17, .height = 17, .bitmap = Bitmap::Electron, .transparent = true}},
    {&W::Image40, &W::Panel2, {.name = "Image40", .left = 766, .top = 182, .width = 17, .height = 17, .bitmap = Bitmap::Electron, .transparent = true}},
    {&W::Image28, &W::Panel2, {.name = "Image28", .left = 736, .top = 182, .width = 17, .height = 17, .bitmap = Bitmap::Electron, .transparent = true}},
    {&W::Label2, &W::Panel2, {.name = "Label2", .left = 48, .top = 24, .colour = artwork::colour::White, .caption = "P", .font = &RegionLetterFont}},
    {&W::Label3, &W::Panel2, {.name = "Label3", .left = 784, .top = 24, .colour = artwork::colour::White, .caption = "N", .font = &RegionLetterFont}},

    {&W::Label1, &W::Panel1, {.name = "Label1", .left = 57, .top = 13, .colour = artwork::colour::SkyBlue, .font = &ReadOutFont}},
    {&W::ScrollBar1, &W::Panel1, {.name = "ScrollBar1", .left = 32, .top = 40, .width = 121, .height = 17, .max = 3}},
    {&W::Button1, &W::Panel1, {.name = "Button1", .left = 56, .top = 82, .width = 75, .height = 25, .enabled = false, .font = &ButtonFont}},

    {&W::Image29, &W::Panel3, {.name = "Image29", .left = 0, .top = 0, .width = 185, .height = 177, .bitmap = Bitmap::Circuit}},
    {&W::Image43, &W::Panel3, {.name = "Image43", .left = 174, .top = 44, .width = 3, .height = 105, .visible = false, .bitmap = Bitmap::VerticalDashes, .transparent = true}},
    {&W::Image42, &W::Panel3, {.name = "Image42", .left = 14, .top = 29, .width = 3, .height = 105, .visible = false, .bitmap = Bitmap::VerticalDashes, .transparent = true}},
    {&W::Image44, &W::Panel3, {.name = "Image44", .left = 27, .top = 29, .width = 57, .height = 3, .visible = false, .bitmap = Bitmap::HorizontalDashes, .transparent = true}},
    {&W::Image45, &W::Panel3, {.name = "Image45", .left = 120, .top = 29, .width = 57, .height = 3, .visible = false, .bitmap = Bitmap::HorizontalDashes, .transparent = true}},
    {&W::Image46, &W::Panel3, {.name = "Image46", .left = 16, .top = 147, .width = 57, .height = 3, .visible = false, .bitmap = Bitmap::HorizontalDashes, .transparent = true}},
    {&W::Image47, &W::Panel3, {.name = "Image47", .left = 103, .top = 147, .width = 60, .height = 3, .visible = false, .bitmap = Bitmap::HorizontalDashes, .transparent = true}},
};

}  // namespace

// Every reader of the window's layout goes through this table. buildControls creates the controls
// from it, layoutSize sizes the client area from it, and placeAtPhaseZero reads the dash strips'
// Top or Left from it. So moving Image42 to Image47 here moves where each strip stands at phase
// zero and where every later phase puts it: that place plus direction times DashStep times
// FlowPhase. Both timers start disabled at 150 ms; ScrollBar1Change enables Timer1 at 3 and 6 V
// and Timer3 at 9 V.
std::span<const ControlDescription<W>> MainWindow::description()
{
    // The array converts to a span over all its entries, and with static storage it stays valid
    // for as long as callers hold the span. The carriers' entries are not in slot order: Image28
    // follows Image40, and Image17 to Image22 appear in reverse of their slots. Carriers() finds
    // them through Slots by member, not by their place here.
    return Controls;
}

}  // namespace velunor
