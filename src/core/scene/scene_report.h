// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include "core/scene/scene.h"

#include <iosfwd>

namespace velunor {

// The scene as text, one line a control, each named by its window's and its
// own name in the report ("Form1.Image27 left=420 top=208 visible=1": the
// names the windows' tables give, which scripts and tests compare against),
// then "end": every
// picture of the main window in creation order, its read-out, scroll bar,
// button, timers and dash phase, then every picture of the detail window,
// its timer and whether it is shown.
void writeSceneReport(std::ostream& output, const Scene& scene);

}  // namespace velunor
