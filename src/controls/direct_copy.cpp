// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "controls/direct_copy.h"

#include "controls/rect_arithmetic.h"

#include <QPaintEngine>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <cmath>

namespace controls {

namespace {

// The image a painter's engine paints on, when it paints on one in a format
// an opaque RGB32 pixel can simply be copied into, at one device pixel per
// pixel; otherwise null.
QImage* plainTarget(QPainter& painter)
{
    QPaintEngine* const engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster)
        return nullptr;
    QPaintDevice* const device = engine->paintDevice();
    if (!device || device->devType() != QInternal::Image)
        return nullptr;
    auto* const image = static_cast<QImage*>(device);
    const bool copyable = image->format() == QImage::Format_RGB32
        || image->format() == QImage::Format_ARGB32_Premultiplied;
    // The engine holds on to the image's pixels: they must be its own, or
    // writing them would first give the image a copy the engine never sees.
    if (!copyable || image->devicePixelRatio() != 1.0 || !image->isDetached())
        return nullptr;
    return image;
}

// The whole-pixel offset the painter moves everything by, if it does no more.
bool plainOffset(const QPainter& painter, QPoint& offset)
{
    const QTransform transform = painter.deviceTransform();
    if (transform.type() > QTransform::TxTranslate)
        return false;
    const double dx = transform.dx();
    const double dy = transform.dy();
    if (dx != std::round(dx) || dy != std::round(dy))
        return false;
    offset = QPoint(int(dx), int(dy));
    return true;
}

}  // namespace

bool copyDirectly(QPainter& painter, const QImage& source, const QRect& area)
{
    if (painter.hasClipping() || painter.opacity() != 1.0
        || painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return false;
    QImage* const target = plainTarget(painter);
    QPoint offset;
    if (!target || !plainOffset(painter, offset))
        return false;

    // In device pixels: where the area lands, cut to the image, and the
    // region the engine may paint in (its system clip; all of it if none).
    const QRect placed = area.translated(offset);
    const QRect landing = intersect(placed, target->rect());
    if (landing.isEmpty())
        return true;
    const QRegion systemClip = painter.paintEngine()->systemClip();
    const QRegion clip = systemClip.isEmpty() ? QRegion(target->rect()) : systemClip;

    const qsizetype sourceStride = source.bytesPerLine();
    const qsizetype targetStride = target->bytesPerLine();
    const uchar* const sourceBits = source.constBits();
    uchar* const targetBits = target->bits();
    for (const QRect& allowed : clip) {
        const QRect piece = intersect(allowed, landing);
        if (piece.isEmpty())
            continue;
        const QPoint from = piece.topLeft() - placed.topLeft();
        const uchar* sourceLine = sourceBits + from.y() * sourceStride + from.x() * sizeof(QRgb);
        uchar* targetLine = targetBits + piece.y() * targetStride + piece.x() * sizeof(QRgb);
        for (int row = 0; row < piece.height(); ++row) {
            std::copy_n(sourceLine, piece.width() * sizeof(QRgb), targetLine);
            sourceLine += sourceStride;
            targetLine += targetStride;
        }
    }
    return true;
}

}  // namespace controls
