// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "controls/window_view.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace velunor::controls {

QFont makeFont(const FontDescription& description)
{
    QFont font;
    const bool serif = description.kind == Typeface::Serif;
    // Qt uses the first installed family in this list: the requested family, then two fallbacks of
    // the same kind.
    font.setFamilies({QString::fromUtf8(description.family),
                      serif ? QStringLiteral("Liberation Serif") : QStringLiteral("Liberation Sans"),
                      serif ? QStringLiteral("DejaVu Serif") : QStringLiteral("DejaVu Sans")});
    // The style hint guides Qt's choice when none of the listed families is installed.
    font.setStyleHint(serif ? QFont::Serif : QFont::SansSerif);
    font.setPixelSize(description.pixelHeight);
    font.setBold(description.bold);
    return font;
}

QFont scaledFont(const QFont& font, double factor)
{
    QFont scaled = font;
    // A pixel size is rounded and kept at least 1, so 13 px × 1.5 = 19.5 gives 20, and 1 px × 0.3
    // gives 1. A point size scales without rounding. A font with neither size set is returned
    // unchanged.
    if (font.pixelSize() > 0)
        scaled.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pixelSize() * factor))));
    else if (font.pointSizeF() > 0)
        scaled.setPointSizeF(font.pointSizeF() * factor);
    return scaled;
}

SystemColours systemColours(const QPalette& palette)
{
    // These are in SystemColours' member order: a fixed white, then the palette's Button, Light
    // and Dark colours.
    return {rgb(255, 255, 255), palette.color(QPalette::Button).rgb(), palette.color(QPalette::Light).rgb(),
            palette.color(QPalette::Dark).rgb()};
}

}  // namespace velunor::controls
