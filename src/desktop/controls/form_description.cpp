// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "controls/form_description.h"

namespace controls {
namespace {

// Sets what the widget controls (panels, labels, scroll bars and buttons) share: geometry,
// visibility, enablement and an optional font. Pictures and timers do not come through here.
void applyCommon(QWidget& control, const ControlProperties& properties)
{
    control.setGeometry(properties.left, properties.top, properties.width, properties.height);
    control.setVisible(properties.visible);
    control.setEnabled(properties.enabled);
    // Without a font description the control keeps the font it already has.
    if (properties.font)
        control.setFont(makeFont(*properties.font));
}

}  // namespace

// Builds a family list that starts with the asked-for face, then a Liberation face and then a
// DejaVu face of the same kind. For example, "Arial" with Sans gives Arial, Liberation Sans,
// DejaVu Sans. The style hint lets Qt pick a face of that kind when none of them is installed.
QFont makeFont(const FontDescription& description)
{
    QFont font;
    const bool serif = description.kind == Typeface::Serif;
    font.setFamilies({QString::fromUtf8(description.family),
                      serif ? QStringLiteral("Liberation Serif") : QStringLiteral("Liberation Sans"),
                      serif ? QStringLiteral("DejaVu Serif") : QStringLiteral("DejaVu Sans")});
    font.setStyleHint(serif ? QFont::Serif : QFont::SansSerif);
    // The height is set in pixels rather than points, so the description's number is used as it
    // stands.
    font.setPixelSize(description.pixelHeight);
    font.setBold(description.bold);
    return font;
}

// Pictures use their own setGeometry and setVisible and have no enablement or font, so they skip
// applyCommon. A bitmap source is only recorded here; the picture calls it when the bitmap is
// first needed.
void applyProperties(Picture& control, const ControlProperties& properties)
{
    control.setGeometry(properties.left, properties.top, properties.width, properties.height);
    control.setVisible(properties.visible);
    control.setTransparent(properties.transparent);
    if (properties.bitmap)
        control.setBitmapSource(properties.bitmap);
}

void applyProperties(Panel& control, const ControlProperties& properties)
{
    applyCommon(control, properties);
    if (properties.colour)
        control.setColour(QColor::fromRgb(*properties.colour));
    // Always applied; the default of 0 draws no bevel.
    control.setBevelWidth(properties.bevelWidth);
}

void applyProperties(Label& control, const ControlProperties& properties)
{
    applyCommon(control, properties);
    if (properties.colour)
        control.setBackground(QColor::fromRgb(*properties.colour));
    // This runs after applyCommon so that the label fits itself to the caption in the described
    // font. Its table width and height are replaced, and its left and top are kept.
    control.setCaption(QString::fromUtf8(properties.caption));
}

void applyProperties(ScrollBar& control, const ControlProperties& properties)
{
    applyCommon(control, properties);
    control.setMax(properties.max);
}

void applyProperties(Button& control, const ControlProperties& properties)
{
    applyCommon(control, properties);
    control.setCaption(QString::fromUtf8(properties.caption));
}

// Timers get no geometry or font because buildControls creates them on the form, not on a parent
// widget.
void applyProperties(Timer& control, const ControlProperties& properties)
{
    control.setInterval(properties.interval);
    control.setEnabled(properties.enabled);
}

}  // namespace controls
