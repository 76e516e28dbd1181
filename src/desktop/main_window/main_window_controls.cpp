// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
// The main window's controls, in creation order (= drawing order).
#include "controls/core_image.h"
#include "core/artwork/band_diagrams.h"
#include "core/artwork/characteristic_graphs.h"
#include "core/artwork/circuit.h"
#include "core/artwork/dash_strips.h"
#include "core/artwork/palette.h"
#include "core/artwork/sprites.h"
#include "main_window/main_window.h"

namespace {

using F = TForm1;
using controls::FontDescription;
using controls::Typeface;
using controls::fromCore;
namespace artwork = velunor::artwork;

template <int Step>
QImage bandDiagram() { return controls::toQImage(artwork::bandDiagram(Step)); }
template <int Step>
QImage graph() { return controls::toQImage(artwork::characteristicGraph(Step)); }

constexpr FontDescription RegionLetterFont{"MS Sans Serif", Typeface::Sans, 35, true};
constexpr FontDescription ReadOutFont{"Times New Roman", Typeface::Serif, 16, true};
constexpr FontDescription ButtonFont{"Times New Roman", Typeface::Serif, 11, true};

constexpr controls::ControlDescription<F> Controls[] = {
    {&F::Image30, nullptr, {.name = "Image30", .left = 568, .top = 312, .width = 193, .height = 177, .bitmap = graph<0>}},
    {&F::Image32, nullptr, {.name = "Image32", .left = 568, .top = 312, .width = 193, .height = 177, .visible = false, .bitmap = graph<1>}},
    {&F::Image38, nullptr, {.name = "Image38", .left = 568, .top = 312, .width = 193, .height = 177, .visible = false, .bitmap = graph<2>}},
    {&F::Image39, nullptr, {.name = "Image39", .left = 568, .top = 312, .width = 193, .height = 177, .visible = false, .bitmap = graph<3>}},
    {&F::Panel2, nullptr, {.name = "Panel2", .left = -16, .top = -16, .width = 832, .height = 321}},
    {&F::Panel1, nullptr, {.name = "Panel1", .left = 0, .top = 377, .width = 185, .height = 121, .colour = artwork::colour::SkyBlue, .bevelWidth = 3}},
    {&F::Panel3, nullptr, {.name = "Panel3", .left = 288, .top = 320, .width = 201, .height = 177, .colour = artwork::colour::White}},
    {&F::Timer1, nullptr, {.name = "Timer1", .enabled = false, .interval = 150}},
    {&F::Timer3, nullptr, {.name = "Timer3", .enabled = false, .interval = 150}},

    {&F::Image4, &F::Panel2, {.name = "Image4", .left = 2, .top = 8, .width = 873, .height = 353, .visible = false, .bitmap = bandDiagram<3>}},
    {&F::Image2, &F::Panel2, {.name = "Image2", .left = 2, .top = 8, .width = 873, .height = 353, .visible = false, .bitmap = bandDiagram<1>}},
    {&F::Image3, &F::Panel2, {.name = "Image3", .left = 2, .top = 8, .width = 873, .height = 353, .visible = false, .bitmap = bandDiagram<2>}},
    {&F::Image1, &F::Panel2, {.name = "Image1", .left = 2, .top = 8, .width = 873, .height = 353, .bitmap = bandDiagram<0>}},
    {&F::Image6, &F::Panel2, {.name = "Image6", .left = 32, .top = 184, .width = 49, .height = 49, .visible = false, .bitmap = fromCore<artwork::minusSign>}},
    {&F::Image5, &F::Panel2, {.name = "Image5", .left = 792, .top = 184, .width = 49, .height = 49, .visible = false, .bitmap = fromCore<artwork::plusSign>}},
    {&F::Image11, &F::Panel2, {.name = "Image11", .left = 421, .top = 216, .width = 17, .height = 17, .bitmap = fromCore<artwork::holeSprite>, .transparent = true}},
    {&F::Image10, &F::Panel2, {.name = "Image10", .left = 391, .top = 208, .width = 17, .height = 17, .bitmap = fromCore<artwork::holeSprite>, .transparent = true}},
    {&F::Image9, &F::Panel2, {.name = "Image9", .left = 361, .top = 208, .width = 17, .height = 17, .bitmap = fromCore<artwork::holeSprite>, .transparent = true}},
    {&F::Image8, &F::Panel2, {.name = "Image8", .left = 331, .top = 208, .width = 17, .height = 17, .bitmap = fromCore<artwork::holeSprite>, .transparent = true}},
    {&F::Image7, &F::Panel2, {.name = "Image7", .left = 301, .top = 208, .width = 17, .height = 17, .bitmap = fromCore<artwork::holeSprite>, .transparent = true}},
    {&F::Image17, &F::Panel2, {.name = "Image17", .left = 121, .top = 208, .width = 17, .height = 17, .bitmap = fromCore<artwork::holeSprite>, .transparent = true}},
    {&F::Image18, &F::Panel2, {.name = "Image18", .left = 151, .top = 208, .width = 17, .height = 17, .bitmap = fromCore<artwork::holeSprite>, .transparent = true}},
    {&F::Image19, &F::Panel2, {.name = "Image19", .left = 181, .top = 208, .width = 17, .height = 17, .bitmap = fromCore<artwork::holeSprite>, .transparent = true}},
    {&F::Image20, &F::Panel2, {.name = "Image20", .left = 211, .top = 208, .width = 17, .height = 17, .bitmap = fromCore<artwork::holeSprite>, .transparent = true}},
    {&F::Image21, &F::Panel2, {.name = "Image21", .left = 241, .top = 208, .width = 17, .height = 17, .bitmap = fromCore<artwork::holeSprite>, .transparent = true}},
    {&F::Image22, &F::Panel2, {.name = "Image22", .left = 271, .top = 208, .width = 17, .height = 17, .bitmap = fromCore<artwork::holeSprite>, .transparent = true}},
    {&F::Image31, &F::Panel2, {.name = "Image31", .left = 124, .top = 154, .width = 17, .height = 17, .bitmap = fromCore<artwork::electronSprite>, .transparent = true}},
    {&F::Image33, &F::Panel2, {.name = "Image33", .left = 244, .top = 154, .width = 17, .height = 17, .bitmap = fromCore<artwork::electronSprite>, .transparent = true}},
    {&F::Image34, &F::Panel2, {.name = "Image34", .left = 364, .top = 154, .width = 17, .height = 17, .bitmap = fromCore<artwork::electronSprite>, .transparent = true}},
    {&F::Image35, &F::Panel2, {.name = "Image35", .left = 528, .top = 236, .width = 17, .height = 17, .bitmap = fromCore<artwork::holeSprite>, .transparent = true}},
    {&F::Image36, &F::Panel2, {.name = "Image36", .left = 648, .top = 236, .width = 17, .height = 17, .bitmap = fromCore<artwork::holeSprite>, .transparent = true}},
    {&F::Image37, &F::Panel2, {.name = "Image37", .left = 768, .top = 236, .width = 17, .height = 17, .bitmap = fromCore<artwork::holeSprite>, .transparent = true}},
    {&F::Image41, &F::Panel2, {.name = "Image41", .left = 91, .top = 208, .width = 17, .height = 17, .bitmap = fromCore<artwork::holeSprite>, .transparent = true}},
    {&F::Image16, &F::Panel2, {.name = "Image16", .left = 466, .top = 179, .width = 17, .height = 17, .bitmap = fromCore<artwork::electronSprite>, .transparent = true}},
    {&F::Image14, &F::Panel2, {.name = "Image14", .left = 496, .top = 182, .width = 17, .height = 17, .bitmap = fromCore<artwork::electronSprite>, .transparent = true}},
    {&F::Image15, &F::Panel2, {.name = "Image15", .left = 526, .top = 181, .width = 17, .height = 17, .bitmap = fromCore<artwork::electronSprite>, .transparent = true}},
    {&F::Image13, &F::Panel2, {.name = "Image13", .left = 556, .top = 182, .width = 17, .height = 17, .bitmap = fromCore<artwork::electronSprite>, .transparent = true}},
    {&F::Image12, &F::Panel2, {.name = "Image12", .left = 586, .top = 182, .width = 17, .height = 17, .bitmap = fromCore<artwork::electronSprite>, .transparent = true}},
    {&F::Image23, &F::Panel2, {.name = "Image23", .left = 616, .top = 182, .width = 17, .height = 17, .bitmap = fromCore<artwork::electronSprite>, .transparent = true}},
    {&F::Image24, &F::Panel2, {.name = "Image24", .left = 646, .top = 182, .width = 17, .height = 17, .bitmap = fromCore<artwork::electronSprite>, .transparent = true}},
    {&F::Image25, &F::Panel2, {.name = "Image25", .left = 676, .top = 182, .width = 17, .height = 17, .bitmap = fromCore<artwork::electronSprite>, .transparent = true}},
    {&F::Image26, &F::Panel2, {.name = "Image26", .left = 706, .top = 182, .width = 17, .height = 17, .bitmap = fromCore<artwork::electronSprite>, .transparent = true}},
    {&F::Image27, &F::Panel2, {.name = "Image27", .left = 736, .top = 182, .width = 17, .height = 17, .bitmap = fromCore<artwork::electronSprite>, .transparent = true}},
    {&F::Image40, &F::Panel2, {.name = "Image40", .left = 796, .top = 182, .width = 17, .height = 17, .bitmap = fromCore<artwork::electronSprite>, .transparent = true}},
    {&F::Image28, &F::Panel2, {.name = "Image28", .left = 766, .top = 182, .width = 17, .height = 17, .bitmap = fromCore<artwork::electronSprite>, .transparent = true}},
    {&F::Label2, &F::Panel2, {.name = "Label2", .left = 48, .top = 24, .colour = artwork::colour::White, .caption = "P", .font = &RegionLetterFont}},
    {&F::Label3, &F::Panel2, {.name = "Label3", .left = 784, .top = 24, .colour = artwork::colour::White, .caption = "N", .font = &RegionLetterFont}},

    {&F::Label1, &F::Panel1, {.name = "Label1", .left = 57, .top = 13, .colour = artwork::colour::SkyBlue, .caption = "Napětí: 0V", .font = &ReadOutFont}},
    {&F::ScrollBar1, &F::Panel1, {.name = "ScrollBar1", .left = 32, .top = 40, .width = 121, .height = 17, .max = 3}},
    {&F::Button1, &F::Panel1, {.name = "Button1", .left = 56, .top = 82, .width = 75, .height = 25, .enabled = false, .caption = "Detail", .font = &ButtonFont}},

    {&F::Image29, &F::Panel3, {.name = "Image29", .left = 0, .top = 0, .width = 185, .height = 177, .bitmap = fromCore<artwork::circuitDiagram>}},
    {&F::Image43, &F::Panel3, {.name = "Image43", .left = 174, .top = 44, .width = 3, .height = 105, .visible = false, .bitmap = fromCore<artwork::verticalDashStrip>, .transparent = true}},
    {&F::Image42, &F::Panel3, {.name = "Image42", .left = 14, .top = 29, .width = 3, .height = 105, .visible = false, .bitmap = fromCore<artwork::verticalDashStrip>, .transparent = true}},
    {&F::Image44, &F::Panel3, {.name = "Image44", .left = 27, .top = 29, .width = 57, .height = 3, .visible = false, .bitmap = fromCore<artwork::horizontalDashStrip>, .transparent = true}},
    {&F::Image45, &F::Panel3, {.name = "Image45", .left = 120, .top = 29, .width = 57, .height = 3, .visible = false, .bitmap = fromCore<artwork::horizontalDashStrip>, .transparent = true}},
    {&F::Image46, &F::Panel3, {.name = "Image46", .left = 16, .top = 147, .width = 57, .height = 3, .visible = false, .bitmap = fromCore<artwork::horizontalDashStrip>, .transparent = true}},
    {&F::Image47, &F::Panel3, {.name = "Image47", .left = 103, .top = 147, .width = 60, .height = 3, .visible = false, .bitmap = fromCore<artwork::horizontalDashStrip>, .transparent = true}},
};

}  // namespace

std::span<const controls::ControlDescription<TForm1>> TForm1::description()
{
    return Controls;
}
