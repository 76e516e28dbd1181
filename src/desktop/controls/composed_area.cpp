// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "controls/composed_area.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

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

ComposedArea::ComposedArea(const Image& composed, QWidget* parent) : Control<QWidget>(parent), composed_(composed)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ComposedArea::setScale(double factor, QSize size)
{
    if (factor != factor_ || size != size_) {
        scaler_.reset();
        band_ = QImage();
    }
    factor_ = factor;
    size_ = size;
    update();
}

std::size_t ComposedArea::enlargingBytes() const
{
    return static_cast<std::size_t>(band_.sizeInBytes());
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

void ComposedArea::paintEnlarged(QPaintEvent* event)
{
    QPainter painter(this);
    const double ratio = painter.device()->devicePixelRatioF();
    if (!scaler_ || scalerRatio_ != ratio) {
        // The whole client area at the factor, in the device's pixels, as
        // large as the form made it: every area of the window works out its
        // pixels alike, so that neighbours meet without a seam.
        const QSize client = scaledRect(QRect(0, 0, composed_.width(), composed_.height()), factor_).size();
        scaler_.emplace(composed_.size(), factor_ * ratio,
                        Size{static_cast<int>(std::lround(client.width() * ratio)),
                             static_cast<int>(std::lround(client.height() * ratio))});
        scalerRatio_ = ratio;
    }
    // A band of rows at a time, so that what is held stays small however
    // large the screen.
    constexpr int BandRows = 64;
    const QPoint at = scaledOrigin();  // this widget's (0, 0) on the enlarged client area
    for (const QRect& area : event->region()) {
        // The device pixels of the rectangle on the whole enlarged client area.
        const QRectF onClient = QRectF(area.translated(at));
        const int left = static_cast<int>(std::floor(onClient.left() * ratio));
        const int top = static_cast<int>(std::floor(onClient.top() * ratio));
        const int right = static_cast<int>(std::ceil((onClient.left() + onClient.width()) * ratio));
        const int bottom = static_cast<int>(std::ceil((onClient.top() + onClient.height()) * ratio));
        const Rect device =
            intersect({left, top, right - left, bottom - top}, {0, 0, scaler_->size().width, scaler_->size().height});
        if (device.empty())
            continue;
        if (band_.width() < device.width || band_.devicePixelRatio() != ratio) {
            band_ = QImage(std::max(device.width, band_.width()), BandRows, QImage::Format_RGB32);
            band_.setDevicePixelRatio(ratio);
        }
        painter.setClipRect(area);
        for (int y = device.top; y < device.bottom(); y += BandRows) {
            const Rect rows{device.left, y, device.width, std::min(BandRows, device.bottom() - y)};
            scaler_->render(composed_, rows, reinterpret_cast<Rgb*>(band_.bits()),
                            static_cast<std::size_t>(band_.bytesPerLine()) / sizeof(Rgb));
            enlargedPixels_ += rows.area();
            painter.drawImage(QPointF(rows.left / ratio - at.x(), rows.top / ratio - at.y()), band_,
                              QRectF(0, 0, rows.width, rows.height));
        }
    }
}

}  // namespace velunor::controls
