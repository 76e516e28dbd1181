// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include <QIcon>
#include <QImage>
#include <array>

// The program's icon: an electron (the sprite the animation uses) sliding
// down the steep conduction-band edge of a junction at breakdown, with the
// valence-band edge below it, on a white tile. It is drawn on a small pixel
// grid and enlarged by a whole factor, every grid pixel a sharp square block.
namespace velunor::desktop {

// The sizes the icon ships in, in pixels.
inline constexpr std::array<int, 6> IconSizes{16, 32, 48, 64, 128, 256};

// The icon at `size` x `size` pixels, 32-bit with a transparent surround.
// Multiples of 32 enlarge the 32-px grid, other multiples of 16 the 16-px
// grid; any other size shows the largest whole enlargement that fits,
// centred.
QImage iconImage(int size);

// All shipped sizes in one icon, for the windows' frames.
QIcon programIcon();

}  // namespace velunor::desktop
