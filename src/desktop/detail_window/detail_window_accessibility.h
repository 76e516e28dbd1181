// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include "core/texts/texts.h"

namespace velunor::desktop {

class DetailWindowView;

// Presents the detail window to screen readers, with names and descriptions
// in `language`.
void describeForAccessibility(DetailWindowView& form, Language language);

}  // namespace velunor::desktop
