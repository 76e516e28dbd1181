// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "core/detail_window.h"

#include "core/artwork/palette.h"

namespace velunor {
namespace {

using W = DetailWindow;

// The window's controls, in creation order (= drawing order).
constexpr ControlDescription<W> Controls[] = {
    {&W::Panel1, nullptr, {.name = "Panel1", .left = -64, .top = -13, .width = 193, .height = 350, .colour = artwork::colour::White}},
    {&W::Image2, &W::Panel1, {.name = "Image2", .left = -50, .top = 16, .width = 345, .height = 329, .bitmap = Bitmap::CloseUp}},
    {&W::Image3, &W::Panel1, {.name = "Image3", .left = -51, .top = 16, .width = 345, .height = 329, .visible = false, .bitmap = Bitmap::CloseUpWithArrow}},
    {&W::Image1, &W::Panel1, {.name = "Image1", .left = 184, .top = 262, .width = 17, .height = 17, .bitmap = Bitmap::Electron, .transparent = true}},
    {&W::Image5, &W::Panel1, {.name = "Image5", .left = 110, .top = 232, .width = 17, .height = 17, .bitmap = Bitmap::Hole, .transparent = true}},
    {&W::Image4, &W::Panel1, {.name = "Image4", .left = 100, .top = 238, .width = 17, .height = 17, .bitmap = Bitmap::Electron, .transparent = true}},
    {&W::Timer1, nullptr, {.name = "Timer1", .enabled = false, .interval = 50}},
};




// The primary electron speeds up on the lower bend; the hole on the gentle
// part of the valence-band edge.
constexpr int ElectronFastFrom = 158;
constexpr int HoleFastFrom = 92;

// While the primary electron passes the creation point, the new pair is held
// there: the new electron below the valence-band edge, the hole beside it.
constexpr int CreationFirst = 123;
constexpr int CreationLast = 125;
constexpr Point NewElectronCreated{118, 238};
constexpr Point HoleCreated{114, 232};

// When the primary electron reaches the arrow's tip the new electron jumps up
// to it; the primary electron then pulls at least a sprite's width ahead.
constexpr int LiftAt = 126;
constexpr int LiftTo = 124;
constexpr int Separation = 12;

constexpr int WrapAfter = 190;
constexpr int WrapTo = 55;

constexpr int ArrowFirst = 124;
constexpr int ArrowLast = 127;

}  // namespace

DetailWindow::DetailWindow()
{
    buildControls(*this, description());
}

std::span<const ControlDescription<W>> DetailWindow::description()
{
    return Controls;
}

void DetailWindow::Form2Show()
{
    Image1.setLeft(60);
    Image4.setLeft(200);
    Image5.setLeft(-60);
    PlaceDetailCarriers();
    // A window closed while the arrow flashed must not open with it showing.
    Image3.hide();
    Timer1.setEnabled(true);
}

void DetailWindow::Form2Close()
{
    Timer1.setEnabled(false);
}

void DetailWindow::Timer1Timer()
{
    auto stepRight = [](int left) { return left + (left < ElectronFastFrom ? 1 : 2); };
    Image1.setLeft(stepRight(Image1.Left()));
    Image4.setLeft(stepRight(Image4.Left()));
    Image5.setLeft(Image5.Left() - (Image5.Left() > HoleFastFrom ? 1 : 2));

    if (Image1.Left() > LiftAt && Image1.Left() - Image4.Left() < Separation)
        Image1.setLeft(Image1.Left() + 1);
    if (Image1.Left() > WrapAfter)
        Image1.setLeft(WrapTo);
    if (Image1.Left() == LiftAt)
        Image4.setLeft(LiftTo);

    PlaceDetailCarriers();

    if (Image1.Left() >= CreationFirst && Image1.Left() <= CreationLast) {
        Image4.move(NewElectronCreated);
        Image5.move(HoleCreated);
    }
    Image3.setVisible(Image1.Left() >= ArrowFirst && Image1.Left() <= ArrowLast);
}

}  // namespace velunor
