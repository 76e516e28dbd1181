// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
// The detail window's controls, in creation order (= drawing order).
#include "controls/core_image.h"
#include "core/artwork/detail_closeup.h"
#include "core/artwork/palette.h"
#include "core/artwork/sprites.h"
#include "detail_window/detail_window.h"

namespace {

using F = TForm2;
using controls::fromCore;
namespace artwork = velunor::artwork;

// Image2, Image3 and the sprites name Panel1 as parent, so their left and top are on the panel.
// Panel1 itself starts at -64, -13, beyond the client area's corner. Image3 starts hidden above
// Image2. The three transparent 17×17 sprites come after the close-ups, so they are drawn over
// them. Timer1 has no parent and starts disabled, with a 50 ms interval.
constexpr controls::ControlDescription<F> Controls[] = {
    {&F::Panel1, nullptr, {.name = "Panel1", .left = -64, .top = -13, .width = 193, .height = 350, .colour = artwork::colour::White}},
    {&F::Image2, &F::Panel1, {.name = "Image2", .left = -50, .top = 16, .width = 345, .height = 329, .bitmap = fromCore<artwork::detailCloseUp>}},
    {&F::Image3, &F::Panel1, {.name = "Image3", .left = -51, .top = 16, .width = 345, .height = 329, .visible = false, .bitmap = fromCore<artwork::detailCloseUpWithArrow>}},
    {&F::Image1, &F::Panel1, {.name = "Image1", .left = 184, .top = 262, .width = 17, .height = 17, .bitmap = fromCore<artwork::electronSprite>, .transparent = true}},
    {&F::Image5, &F::Panel1, {.name = "Image5", .left = 110, .top = 232, .width = 17, .height = 17, .bitmap = fromCore<artwork::holeSprite>, .transparent = true}},
    {&F::Image4, &F::Panel1, {.name = "Image4", .left = 100, .top = 238, .width = 17, .height = 17, .bitmap = fromCore<artwork::electronSprite>, .transparent = true}},
    {&F::Timer1, nullptr, {.name = "Timer1", .enabled = false, .interval = 50}},
};

}  // namespace

// The span refers to a static array, so callers may keep it for as long as the program runs.
std::span<const controls::ControlDescription<TForm2>> TForm2::description()
{
    return Controls;
}
