// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include <QtGlobal>

namespace velunor::tools {

// The tools paint the windows at scale factor 1, pixel for pixel as the
// program draws them, whatever the desktop's scaling settings: this clears
// every environment variable with which Qt would scale the windows or the
// fonts. Call it before the application object exists.
inline void clearDisplayScaling()
{
    for (const char* name : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_ENABLE_HIGHDPI_SCALING",
                             "QT_SCALE_FACTOR_ROUNDING_POLICY", "QT_FONT_DPI", "QT_USE_PHYSICAL_DPI",
                             // the names older Qt versions read
                             "QT_AUTO_SCREEN_SCALE_FACTOR", "QT_DEVICE_PIXEL_RATIO"})
        qunsetenv(name);
}

}  // namespace velunor::tools
