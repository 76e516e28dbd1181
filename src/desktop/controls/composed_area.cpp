// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "controls/composed_area.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace velunor::controls {

int scaledCoordinate(int coordinate, double factor)
{
    return factor == 1 ? coordinate : static_cast<int>(std::lround(coordinate * factor));
}

QRect scaledRect(const QRect& rect, double factor)
{
    const QPoint topLeft(scaledCoordinate(rect.left(), factor), scaledCoordinate(rect.top(), factor));
    const QPoint end(scaledCoordinate(rect.left() + rect.width(), factor),
                     scaledCoordinate(rect.top() + rect.height(), factor));
    return {topLeft, QSize(end.x() - topLeft.x(), end.y() - topLeft.y())};
}

ComposedArea::ComposedArea(const Image& composed, QWidget* parent)
    : Control<QWidget>(parent)
    , composed_(composed)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ComposedArea::setScale(double factor, QSize size)
{
    factor_ = factor;
    size_ = size;
    whole_ = std::max(1, static_cast<int>(std::ceil(factor - 1e-9)));
    if (factor_ == 1)
        enlarged_ = QImage();
    else if (enlarged_.size() != copied().size() * whole_)
        enlarged_ = QImage(copied().size() * whole_, QImage::Format_RGB32);
    update();
}

void ComposedArea::paintEvent(QPaintEvent* event)
{
    if (factor_ != 1) {
        paintEnlarged(event);
        return;
    }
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

void ComposedArea::enlarge(const QRect& area)
{
    const int k = whole_;
    const QPoint start = (area.topLeft() - copied().topLeft()) * k;
    const auto bytes = static_cast<std::size_t>(area.width() * k) * sizeof(Rgb);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        // Beyond the image's edge, its edge pixel.
        const Rgb* in = composed_.row(std::clamp(y, 0, composed_.height() - 1));
        const int row = start.y() + (y - area.top()) * k;
        auto* out = reinterpret_cast<Rgb*>(enlarged_.scanLine(row)) + start.x();
        for (int x = 0; x < area.width(); ++x)
            std::fill_n(out + x * k, k, in[std::clamp(area.left() + x, 0, composed_.width() - 1)] | 0xff000000u);
        for (int copy = 1; copy < k; ++copy)
            std::memcpy(reinterpret_cast<Rgb*>(enlarged_.scanLine(row + copy)) + start.x(), out, bytes);
    }
}

void ComposedArea::paintEnlarged(QPaintEvent* event)
{
    const QPoint at = scaledOrigin();  // this widget's (0, 0) on the enlarged client area
    const QRect copied = this->copied();
    QPainter painter(this);
    for (const QRect& area : event->region()) {
        const QRect onClient = area.translated(at);
        // The image's pixels the rectangle shows, and one more on each side
        // for the smooth drawing's neighbours.
        const int left = static_cast<int>(std::floor(onClient.left() / factor_)) - 1;
        const int top = static_cast<int>(std::floor(onClient.top() / factor_)) - 1;
        const int right = static_cast<int>(std::ceil((onClient.left() + onClient.width()) / factor_)) + 1;
        const int bottom = static_cast<int>(std::ceil((onClient.top() + onClient.height()) / factor_)) + 1;
        const QRect source = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)).intersected(copied);
        if (source.isEmpty())
            continue;
        enlarge(source);
        const QRect inCopy((source.topLeft() - copied.topLeft()) * whole_, source.size() * whole_);
        painter.setClipRect(area);
        if (whole_ == factor_) {
            // Exact blocks: the copy's pixels one to one.
            painter.drawImage(source.topLeft() * whole_ - at, enlarged_, inCopy);
        } else {
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            const QRectF target(source.left() * factor_ - at.x(), source.top() * factor_ - at.y(),
                                source.width() * factor_, source.height() * factor_);
            painter.drawImage(target, enlarged_, QRectF(inCopy));
        }
    }
}

}  // namespace velunor::controls
