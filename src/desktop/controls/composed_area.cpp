// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "controls/composed_area.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>

namespace velunor::controls {

ComposedArea::ComposedArea(const Image& composed, QWidget* parent)
    : Control<QWidget>(parent)
    , composed_(composed)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ComposedArea::paintEvent(QPaintEvent* event)
{
    // The composed pixels, 0xffRRGGBB, are Qt's 32-bit RGB as they are: Qt
    // reads them in place.
    const QImage image(reinterpret_cast<const uchar*>(composed_.data()), composed_.width(), composed_.height(),
                       static_cast<qsizetype>(composed_.bytesPerRow()), QImage::Format_RGB32);
    QPainter painter(this);
    // Each rectangle in one clipped blit: under one clip rectangle Qt copies
    // whole rows, where under the whole region it would go span by span.
    for (const QRect& area : event->region()) {
        painter.setClipRect(area);
        painter.drawImage(area.topLeft(), image, area.translated(origin_));
    }
}

}  // namespace velunor::controls
