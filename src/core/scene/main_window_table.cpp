// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
// The main window's controls, in creation order (= drawing order), each with
// the name the scene report gives it.
#include "core/pictures/artwork/palette.h"
#include "core/scene/main_window_scene.h"

namespace velunor {
namespace {

using W = MainWindow;

// The 35 px bold face of the region letters "P" and "N" (`letterP`, `letterN`); a label sizes
// itself to its caption, so this height sets the size of each letter. The height excludes internal
// leading, so the label comes out taller than 35 px.
constexpr FontDescription RegionLetterFont{"MS Sans Serif", Typeface::Sans, 35, true};
// The face of `voltageReadout`. Its table entry gives no caption: the constructor's `setLanguage`
// sets it, and `applyVoltageStep` sets it again on every change of step. If the front-end has no
// face of this family, one of the same `Typeface::Serif` kind stands in.
constexpr FontDescription ReadOutFont{"Times New Roman", Typeface::Serif, 16, true};
// The face of `detailButton`. It has the same 11 px height as `MainWindowFont` but is serif and
// bold. Controls whose entry names no font, such as `voltageSelector`, use `MainWindowFont`
// instead.
constexpr FontDescription ButtonFont{"Times New Roman", Typeface::Serif, 11, true};

// clang-format off
constexpr ControlDescription<W> Controls[] = {
    {element<&W::characteristicGraphs>(0), nullptr, {.reportName = "Image30", .left = 568, .top = 312, .width = 193, .height = 177, .bitmap = Bitmap::Graph0V}},
    {element<&W::characteristicGraphs>(1), nullptr, {.reportName = "Image32", .left = 568, .top = 312, .width = 193, .height = 177, .visible = false, .bitmap = Bitmap::Graph3V}},
    {element<&W::characteristicGraphs>(2), nullptr, {.reportName = "Image38", .left = 568, .top = 312, .width = 193, .height = 177, .visible = false, .bitmap = Bitmap::Graph6V}},
    {element<&W::characteristicGraphs>(3), nullptr, {.reportName = "Image39", .left = 568, .top = 312, .width = 193, .height = 177, .visible = false, .bitmap = Bitmap::Graph9V}},
    {&W::bandPanel, nullptr, {.reportName = "Panel2", .left = -16, .top = -16, .width = 832, .height = 321}},
    {&W::controlPanel, nullptr, {.reportName = "Panel1", .left = 0, .top = 377, .width = 185, .height = 121, .colour = artwork::colour::SkyBlue, .bevelWidth = 3}},
    {&W::circuitPanel, nullptr, {.reportName = "Panel3", .left = 288, .top = 320, .width = 201, .height = 177, .colour = artwork::colour::White}},
    {&W::driftTimer, nullptr, {.reportName = "Timer1", .enabled = false, .interval = 150}},
    {&W::avalancheTimer, nullptr, {.reportName = "Timer3", .enabled = false, .interval = 150}},

    {element<&W::bandDiagrams>(3), &W::bandPanel, {.reportName = "Image4", .left = 2, .top = 8, .width = 873, .height = 353, .visible = false, .bitmap = Bitmap::BandDiagram9V}},
    {element<&W::bandDiagrams>(1), &W::bandPanel, {.reportName = "Image2", .left = 2, .top = 8, .width = 873, .height = 353, .visible = false, .bitmap = Bitmap::BandDiagram3V}},
    {element<&W::bandDiagrams>(2), &W::bandPanel, {.reportName = "Image3", .left = 2, .top = 8, .width = 873, .height = 353, .visible = false, .bitmap = Bitmap::BandDiagram6V}},
    {element<&W::bandDiagrams>(0), &W::bandPanel, {.reportName = "Image1", .left = 2, .top = 8, .width = 873, .height = 353, .bitmap = Bitmap::BandDiagram0V}},
    {&W::minusSign, &W::bandPanel, {.reportName = "Image6", .left = 32, .top = 184, .width = 49, .height = 49, .visible = false, .bitmap = Bitmap::MinusSign}},
    {&W::plusSign, &W::bandPanel, {.reportName = "Image5", .left = 792, .top = 184, .width = 49, .height = 49, .visible = false, .bitmap = Bitmap::PlusSign}},
    {carrierField(slot::Lead3Pair3Hole), &W::bandPanel, {.reportName = "Image11", .left = 435, .top = 230, .width = 17, .height = 17, .bitmap = Bitmap::Hole, .transparent = true}},
    {carrierField(slot::RelayHole3), &W::bandPanel, {.reportName = "Image10", .left = 405, .top = 209, .width = 17, .height = 17, .bitmap = Bitmap::Hole, .transparent = true}},
    {carrierField(slot::Lead3Pair2Hole), &W::bandPanel, {.reportName = "Image9", .left = 375, .top = 208, .width = 17, .height = 17, .bitmap = Bitmap::Hole, .transparent = true}},
    {carrierField(slot::Lead3Pair1Hole), &W::bandPanel, {.reportName = "Image8", .left = 345, .top = 208, .width = 17, .height = 17, .bitmap = Bitmap::Hole, .transparent = true}},
    {carrierField(slot::Lead2Pair3Hole), &W::bandPanel, {.reportName = "Image7", .left = 315, .top = 208, .width = 17, .height = 17, .bitmap = Bitmap::Hole, .transparent = true}},
    {carrierField(slot::Lead1Pair2Hole), &W::bandPanel, {.reportName = "Image17", .left = 135, .top = 208, .width = 17, .height = 17, .bitmap = Bitmap::Hole, .transparent = true}},
    {carrierField(slot::RelayHole1), &W::bandPanel, {.reportName = "Image18", .left = 165, .top = 208, .width = 17, .height = 17, .bitmap = Bitmap::Hole, .transparent = true}},
    {carrierField(slot::Lead1Pair3Hole), &W::bandPanel, {.reportName = "Image19", .left = 195, .top = 208, .width = 17, .height = 17, .bitmap = Bitmap::Hole, .transparent = true}},
    {carrierField(slot::Lead2Pair1Hole), &W::bandPanel, {.reportName = "Image20", .left = 225, .top = 208, .width = 17, .height = 17, .bitmap = Bitmap::Hole, .transparent = true}},
    {carrierField(slot::Lead2Pair2Hole), &W::bandPanel, {.reportName = "Image21", .left = 255, .top = 208, .width = 17, .height = 17, .bitmap = Bitmap::Hole, .transparent = true}},
    {carrierField(slot::RelayHole2), &W::bandPanel, {.reportName = "Image22", .left = 285, .top = 208, .width = 17, .height = 17, .bitmap = Bitmap::Hole, .transparent = true}},
    {carrierField(slot::MinorityElectron1), &W::bandPanel, {.reportName = "Image31", .left = 124, .top = 154, .width = 17, .height = 17, .bitmap = Bitmap::Electron, .transparent = true}},
    {carrierField(slot::MinorityElectron2), &W::bandPanel, {.reportName = "Image33", .left = 244, .top = 154, .width = 17, .height = 17, .bitmap = Bitmap::Electron, .transparent = true}},
    {carrierField(slot::MinorityElectron3), &W::bandPanel, {.reportName = "Image34", .left = 364, .top = 154, .width = 17, .height = 17, .bitmap = Bitmap::Electron, .transparent = true}},
    {carrierField(slot::MinorityHole1), &W::bandPanel, {.reportName = "Image35", .left = 528, .top = 236, .width = 17, .height = 17, .bitmap = Bitmap::Hole, .transparent = true}},
    {carrierField(slot::MinorityHole2), &W::bandPanel, {.reportName = "Image36", .left = 648, .top = 236, .width = 17, .height = 17, .bitmap = Bitmap::Hole, .transparent = true}},
    {carrierField(slot::MinorityHole3), &W::bandPanel, {.reportName = "Image37", .left = 768, .top = 236, .width = 17, .height = 17, .bitmap = Bitmap::Hole, .transparent = true}},
    {carrierField(slot::Lead1Pair1Hole), &W::bandPanel, {.reportName = "Image41", .left = 105, .top = 208, .width = 17, .height = 17, .bitmap = Bitmap::Hole, .transparent = true}},
    {carrierField(slot::Lead3Pair3Electron), &W::bandPanel, {.reportName = "Image16", .left = 436, .top = 165, .width = 17, .height = 17, .bitmap = Bitmap::Electron, .transparent = true}},
    {carrierField(slot::AvalancheLead3), &W::bandPanel, {.reportName = "Image14", .left = 466, .top = 182, .width = 17, .height = 17, .bitmap = Bitmap::Electron, .transparent = true}},
    {carrierField(slot::Lead3Pair1Electron), &W::bandPanel, {.reportName = "Image15", .left = 496, .top = 182, .width = 17, .height = 17, .bitmap = Bitmap::Electron, .transparent = true}},
    {carrierField(slot::Lead3Pair2Electron), &W::bandPanel, {.reportName = "Image13", .left = 526, .top = 182, .width = 17, .height = 17, .bitmap = Bitmap::Electron, .transparent = true}},
    {carrierField(slot::Lead2Pair3Electron), &W::bandPanel, {.reportName = "Image12", .left = 556, .top = 182, .width = 17, .height = 17, .bitmap = Bitmap::Electron, .transparent = true}},
    {carrierField(slot::AvalancheLead2), &W::bandPanel, {.reportName = "Image23", .left = 586, .top = 182, .width = 17, .height = 17, .bitmap = Bitmap::Electron, .transparent = true}},
    {carrierField(slot::Lead2Pair1Electron), &W::bandPanel, {.reportName = "Image24", .left = 616, .top = 182, .width = 17, .height = 17, .bitmap = Bitmap::Electron, .transparent = true}},
    {carrierField(slot::Lead2Pair2Electron), &W::bandPanel, {.reportName = "Image25", .left = 646, .top = 182, .width = 17, .height = 17, .bitmap = Bitmap::Electron, .transparent = true}},
    {carrierField(slot::Lead1Pair3Electron), &W::bandPanel, {.reportName = "Image26", .left = 676, .top = 182, .width = 17, .height = 17, .bitmap = Bitmap::Electron, .transparent = true}},
    {carrierField(slot::AvalancheLead1), &W::bandPanel, {.reportName = "Image27", .left = 706, .top = 182, .width = 17, .height = 17, .bitmap = Bitmap::Electron, .transparent = true}},
    {carrierField(slot::Lead1Pair2Electron), &W::bandPanel, {.reportName = "Image40", .left = 766, .top = 182, .width = 17, .height = 17, .bitmap = Bitmap::Electron, .transparent = true}},
    {carrierField(slot::Lead1Pair1Electron), &W::bandPanel, {.reportName = "Image28", .left = 736, .top = 182, .width = 17, .height = 17, .bitmap = Bitmap::Electron, .transparent = true}},
    {&W::letterP, &W::bandPanel, {.reportName = "Label2", .left = 48, .top = 24, .colour = artwork::colour::White, .caption = "P", .font = &RegionLetterFont}},
    {&W::letterN, &W::bandPanel, {.reportName = "Label3", .left = 784, .top = 24, .colour = artwork::colour::White, .caption = "N", .font = &RegionLetterFont}},

    {&W::voltageReadout, &W::controlPanel, {.reportName = "Label1", .left = 57, .top = 13, .colour = artwork::colour::SkyBlue, .font = &ReadOutFont}},
    {&W::voltageSelector, &W::controlPanel, {.reportName = "ScrollBar1", .left = 32, .top = 40, .width = 121, .height = 17, .max = 3}},
    {&W::detailButton, &W::controlPanel, {.reportName = "Button1", .left = 56, .top = 82, .width = 75, .height = 25, .enabled = false, .font = &ButtonFont}},

    {&W::circuit, &W::circuitPanel, {.reportName = "Image29", .left = 0, .top = 0, .width = 185, .height = 177, .bitmap = Bitmap::Circuit}},
    {element<&W::currentDashes>(dashes::RightWire), &W::circuitPanel, {.reportName = "Image43", .left = 174, .top = 44, .width = 3, .height = 105, .visible = false, .bitmap = Bitmap::VerticalDashes, .transparent = true}},
    {element<&W::currentDashes>(dashes::LeftWire), &W::circuitPanel, {.reportName = "Image42", .left = 14, .top = 29, .width = 3, .height = 105, .visible = false, .bitmap = Bitmap::VerticalDashes, .transparent = true}},
    {element<&W::currentDashes>(dashes::TopWireLeft), &W::circuitPanel, {.reportName = "Image44", .left = 27, .top = 29, .width = 57, .height = 3, .visible = false, .bitmap = Bitmap::HorizontalDashes, .transparent = true}},
    {element<&W::currentDashes>(dashes::TopWireRight), &W::circuitPanel, {.reportName = "Image45", .left = 120, .top = 29, .width = 57, .height = 3, .visible = false, .bitmap = Bitmap::HorizontalDashes, .transparent = true}},
    {element<&W::currentDashes>(dashes::BottomWireLeft), &W::circuitPanel, {.reportName = "Image46", .left = 16, .top = 147, .width = 57, .height = 3, .visible = false, .bitmap = Bitmap::HorizontalDashes, .transparent = true}},
    {element<&W::currentDashes>(dashes::BottomWireRight), &W::circuitPanel, {.reportName = "Image47", .left = 103, .top = 147, .width = 60, .height = 3, .visible = false, .bitmap = Bitmap::HorizontalDashes, .transparent = true}},
};
// clang-format on

}  // namespace

// The one table for this window. `MainWindow()` builds every control from it through
// `buildControls`, and `placeAtPhaseZero` reads each dash strip's table `top` or `left` back from
// it on every avalanche tick. So changing a dash strip's entry here moves its whole cycle, not
// just its first frame. The entry order is also the drawing order within each parent. The band
// diagrams, for example, come before the signs, carriers and letters on `bandPanel`, so those draw
// over whichever diagram is shown.
std::span<const ControlDescription<W>> MainWindow::description()
{
    // The array has static storage, so the span returned stays valid for the whole run and can be
    // kept by callers.
    return Controls;
}

}  // namespace velunor
