// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

namespace velunor::desktop {

class DetailWindowView;

// Presents the detail window to screen readers, with Czech names and
// descriptions.
void describeForAccessibility(DetailWindowView& form);

}  // namespace velunor::desktop
