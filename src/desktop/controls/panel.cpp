// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "controls/panel.h"

#include <QPainter>

namespace controls {

Panel::Panel(QWidget* parent)
    : Surface(parent)
{
}

void Panel::setColour(std::optional<QColor> colour)
{
    colour_ = colour;
    update();
}

QColor Panel::colour() const
{
    // Without a set colour, the palette's button colour is read at each paint, so it follows
    // palette changes.
    return colour_.value_or(palette().color(QPalette::Button));
}

void Panel::setBevelWidth(int width)
{
    bevelWidth_ = width;
    update();
}

void Panel::paintBackground(QPainter& painter, const QRect& area)
{
    painter.fillRect(area, colour());
    if (bevelWidth_ == 0)
        return;
    // save and restore keep the clip from reaching whatever is painted after the background.
    painter.save();
    painter.setClipRect(area);

    const QColor light = palette().color(QPalette::Light);
    const QColor shadow = palette().color(QPalette::Dark);
    // The frame starts at the full rectangle, and each ring shrinks it by one pixel per side. With
    // a bevel width of 2 on a 10×10 panel, the rings span 0–9 and 1–8.
    QRect frame = rect();
    for (int i = 0; i < bevelWidth_; ++i) {
        painter.fillRect(frame.left(), frame.top(), frame.width(), 1, light);
        painter.fillRect(frame.left(), frame.top(), 1, frame.height(), light);
        // Shadow is drawn after light, so the top-right and bottom-left corner pixels of each ring
        // end up in shadow.
        painter.fillRect(frame.left(), frame.bottom(), frame.width(), 1, shadow);
        painter.fillRect(frame.right(), frame.top(), 1, frame.height(), shadow);
        frame.adjust(1, 1, -1, -1);
    }
    painter.restore();
}

}  // namespace controls
