// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include <iosfwd>

namespace driver {

// Writes the state of both windows, one line per control, then "end":
//   Form1.Image16 left=436 top=165 visible=1   (every picture of Form1, then of Form2,
//                                               in creation order)
//   Form1.Label1 caption="Napětí: 0V"          (UTF-8)
//   Form1.ScrollBar1 position=0
//   Form1.Button1 enabled=0
//   Form1.Timer1 enabled=0 interval=150
//   Form1.FlowPhase value=0
//   Form2 visible=0
void writeSceneReport(std::ostream& output);

}  // namespace driver
