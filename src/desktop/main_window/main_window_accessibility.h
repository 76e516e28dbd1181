// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include "core/texts/texts.h"

#include <functional>

namespace velunor::desktop {

class MainWindowView;

// Presents the main window to screen readers, with names and descriptions
// that follow the voltage, in the language `language` tells when they are
// asked for.
void describeForAccessibility(MainWindowView& form, std::function<Language()> language);
// Names and describes the window anew in `language` (after a change of
// language), and tells screen readers that every text changed.
void nameForAccessibility(MainWindowView& form, Language language);

}  // namespace velunor::desktop
