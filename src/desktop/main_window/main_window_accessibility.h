// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include "core/texts/texts.h"

namespace velunor::desktop {

class MainWindowView;

// Presents the main window to screen readers, with names and descriptions in
// `language` that follow the voltage.
void describeForAccessibility(MainWindowView& form, Language language);

}  // namespace velunor::desktop
