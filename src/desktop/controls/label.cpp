// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "controls/label.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

namespace velunor::controls {

Label::Label(QWidget* parent) : Control<QWidget>(parent)
{
    // paintEvent fills the whole rectangle, so Qt need not paint the parent underneath first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Label::setCaption(const QString& caption)
{
    // An unchanged caption returns early, without a resize or a repaint.
    if (caption == caption_)
        return;
    caption_ = caption;
    fitToCaption();
    update();
}

void Label::setBackground(const QColor& colour)
{
    background_ = colour;
    update();
}

// The width is the caption's advance and the height is the font's line height. resize keeps the
// top-left corner.
void Label::fitToCaption()
{
    const QFontMetrics metrics(font());
    resize(metrics.horizontalAdvance(caption_), metrics.height());
}

void Label::changeEvent(QEvent* event)
{
    // A new font refits the label so that the caption still fits.
    if (event->type() == QEvent::FontChange)
        fitToCaption();
    Control<QWidget>::changeEvent(event);
}

void Label::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), background_);
    painter.setPen(palette().color(QPalette::WindowText));
    // The baseline is placed at the ascent, so the text's top touches y = 0.
    painter.drawText(0, QFontMetrics(font()).ascent(), caption_);
}

}  // namespace velunor::controls
