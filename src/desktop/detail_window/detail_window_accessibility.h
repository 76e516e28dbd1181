// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include "core/texts/texts.h"

#include <functional>

namespace velunor::desktop {

class DetailWindowView;

// Presents the detail window to screen readers, with names and descriptions
// in the language `language` tells.
void describeForAccessibility(DetailWindowView& form, const std::function<Language()>& language);
// Names and describes it anew in `language`.
void nameForAccessibility(DetailWindowView& form, Language language);

}  // namespace velunor::desktop
