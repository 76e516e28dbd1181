// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "core/scene/detail_window_scene.h"

#include "core/pictures/artwork/palette.h"

namespace velunor {
namespace {

using W = DetailWindow;

// The window's controls, in creation order (= drawing order), each with the
// name the scene report gives it.
// clang-format off
constexpr ControlDescription<W> Controls[] = {
    {&W::closeUpPanel, nullptr, {.reportName = "Panel1", .left = -64, .top = -13, .width = 193, .height = 350, .colour = artwork::colour::White}},
    {&W::closeUp, &W::closeUpPanel, {.reportName = "Image2", .left = -50, .top = 16, .width = 345, .height = 329, .bitmap = Bitmap::CloseUp}},
    {&W::closeUpWithArrow, &W::closeUpPanel, {.reportName = "Image3", .left = -51, .top = 16, .width = 345, .height = 329, .visible = false, .bitmap = Bitmap::CloseUpWithArrow}},
    {&W::primaryElectron, &W::closeUpPanel, {.reportName = "Image1", .left = 184, .top = 262, .width = 17, .height = 17, .bitmap = Bitmap::Electron, .transparent = true}},
    {&W::hole, &W::closeUpPanel, {.reportName = "Image5", .left = 110, .top = 232, .width = 17, .height = 17, .bitmap = Bitmap::Hole, .transparent = true}},
    {&W::newElectron, &W::closeUpPanel, {.reportName = "Image4", .left = 100, .top = 238, .width = 17, .height = 17, .bitmap = Bitmap::Electron, .transparent = true}},
    {&W::closeUpTimer, nullptr, {.reportName = "Timer1", .enabled = false, .interval = 50}},
};
// clang-format on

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

void DetailWindow::startCloseUp()
{
    primaryElectron.setLeft(60);
    newElectron.setLeft(200);
    hole.setLeft(-60);
    placeCloseUpCarriers();
    // A window closed while the arrow flashed must not open with it showing.
    closeUpWithArrow.hide();
    closeUpTimer.setEnabled(true);
}

void DetailWindow::stopCloseUp()
{
    closeUpTimer.setEnabled(false);
}

void DetailWindow::advanceCloseUp()
{
    auto stepRight = [](int left) { return left + (left < ElectronFastFrom ? 1 : 2); };
    primaryElectron.setLeft(stepRight(primaryElectron.Left()));
    newElectron.setLeft(stepRight(newElectron.Left()));
    hole.setLeft(hole.Left() - (hole.Left() > HoleFastFrom ? 1 : 2));

    if (primaryElectron.Left() > LiftAt && primaryElectron.Left() - newElectron.Left() < Separation)
        primaryElectron.setLeft(primaryElectron.Left() + 1);
    if (primaryElectron.Left() > WrapAfter)
        primaryElectron.setLeft(WrapTo);
    if (primaryElectron.Left() == LiftAt)
        newElectron.setLeft(LiftTo);

    placeCloseUpCarriers();

    if (primaryElectron.Left() >= CreationFirst && primaryElectron.Left() <= CreationLast) {
        newElectron.move(NewElectronCreated);
        hole.move(HoleCreated);
    }
    closeUpWithArrow.setVisible(primaryElectron.Left() >= ArrowFirst && primaryElectron.Left() <= ArrowLast);
}

bool DetailWindow::impactShown() const
{
    return closeUpWithArrow.Visible() ||
           (newElectron.Left() == NewElectronCreated.x && newElectron.Top() == NewElectronCreated.y) ||
           (hole.Left() == HoleCreated.x && hole.Top() == HoleCreated.y);
}

}  // namespace velunor
