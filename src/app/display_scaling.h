// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

namespace velunor {

// Chooses how the windows scale on dense screens; runs before the application
// object exists.
void configureDisplayScaling();

}  // namespace velunor
