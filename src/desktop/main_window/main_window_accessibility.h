// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

namespace velunor::desktop {

class MainWindowView;

// Presents the main window to screen readers, with Czech names and
// descriptions that follow the voltage.
void describeForAccessibility(MainWindowView& form);

}  // namespace velunor::desktop
