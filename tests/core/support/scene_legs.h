// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

// A walk through the voltage steps that meets every kind of change a window
// repaints: drifting, breaking down, the avalanche, going back down and up
// again. The compositor's tests and the desktop window's tests take the same
// walk, each at its own level.
namespace testing_support {

struct SceneLeg {
    int step;   // the scroll bar's position
    int ticks;  // main-window ticks at that step
    const char* when;
};

inline constexpr SceneLeg SceneLegs[] = {{1, 30, "drifting at 3 V"},  {3, 3, "just broken down at 9 V"},
                                         {3, 37, "in the avalanche"}, {2, 5, "back at 6 V"},
                                         {0, 1, "back at 0 V"},       {3, 17, "at 9 V again"}};

}  // namespace testing_support
