// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "controls/picture.h"

#include "controls/rect_arithmetic.h"
#include "controls/surface.h"

#include <QHash>
#include <QPainter>

#include <algorithm>

namespace controls {

// Treats the bottom-left pixel's RGB as the key colour. Every pixel of that RGB, whatever its
// alpha, becomes fully transparent, and the others are left as they are. A null image is returned
// unchanged. Results are cached by the source's cacheKey, so each image's data is keyed only once.
QImage keyedOnBottomLeft(const QImage& bitmap)
{
    if (bitmap.isNull())
        return bitmap;
    static QHash<qint64, QImage> cache;
    if (auto found = cache.constFind(bitmap.cacheKey()); found != cache.cend())
        return *found;

    // Non-premultiplied ARGB32 lets pixels be compared and cleared directly. The result is
    // converted to premultiplied afterwards for drawing.
    QImage keyed = bitmap.convertToFormat(QImage::Format_ARGB32);
    // The mask drops alpha, so only the colour decides whether a pixel matches.
    const QRgb key = keyed.pixel(0, keyed.height() - 1) & RGB_MASK;
    for (int y = 0; y < keyed.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(keyed.scanLine(y));
        for (int x = 0; x < keyed.width(); ++x)
            if ((line[x] & RGB_MASK) == key)
                line[x] = 0;
    }
    keyed = keyed.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    cache.insert(bitmap.cacheKey(), keyed);
    return keyed;
}

namespace {

// A bitmap not drawn yet may cover the whole control.
QSize sizeOf(const QImage& bitmap)
{
    // A null bitmap gives an invalid QSize (−1×−1) rather than 0×0.
    return bitmap.isNull() ? QSize() : bitmap.size();
}

}  // namespace

// A picture is a QObject, not a widget. Its parent must be a Surface, which it registers with
// through adopt. Q_ASSERT checks this in debug builds only.
Picture::Picture(QWidget* parent)
    : QObject(parent)
    , surface_(qobject_cast<Surface*>(parent))
{
    Q_ASSERT_X(surface_, "Picture", "pictures lie on a surface");
    surface_->adopt(this);
}

Picture::~Picture()
{
    // The repaint comes before forget so that the surface redraws the spot the picture leaves.
    repaint(painted());
    surface_->forget(this);
}

void Picture::repaint(const QRect& area) const
{
    surface_->invalidate(area);
}

void Picture::move(int left, int top)
{
    if (left == Left() && top == Top())
        return;
    // For example, a 32×32 picture moved from (0,0) to (4,0) repaints the one rectangle
    // (0,0,36,32). Moved to (100,0), it repaints the two rectangles separately.
    const QRect before = painted();
    geometry_.moveTo(left, top);
    const QRect after = painted();
    // A short step repaints one rectangle rather than two.
    if (!intersect(before, after).isEmpty())
        repaint(unite(before, after));
    else {
        repaint(before);
        repaint(after);
    }
}

void Picture::setGeometry(int left, int top, int width, int height)
{
    // Both the old and the new area are invalidated, even when they are equal.
    repaint(painted());
    geometry_ = QRect(left, top, width, height);
    repaint(painted());
}

void Picture::setVisible(bool visible)
{
    if (visible == visible_)
        return;
    repaint(painted());
    visible_ = visible;
    repaint(painted());
}

// Clearing the source keeps resolveSource from replacing this bitmap. Clearing drawn_ makes the
// next composeOnto rebuild it.
void Picture::setBitmap(const QImage& bitmap)
{
    repaint(painted());
    source_ = nullptr;
    bitmap_ = bitmap;
    bitmapSize_ = sizeOf(bitmap_);
    drawn_ = QImage();
    repaint(painted());
}

// Loading is deferred: bitmap_ stays null until bitmap(), opaque() or composeOnto calls
// resolveSource.
void Picture::setBitmapSource(QImage (*source)())
{
    repaint(painted());
    source_ = source;
    bitmap_ = QImage();
    bitmapSize_ = QSize();
    drawn_ = QImage();
    repaint(painted());
}

const QImage& Picture::bitmap() const
{
    resolveSource();
    return bitmap_;
}

void Picture::setTransparent(bool transparent)
{
    transparent_ = transparent;
    // Keying changes the pixels, so the prepared image is dropped.
    drawn_ = QImage();
    repaint(painted());
}

void Picture::resolveSource() const
{
    // The source is called only while bitmap_ is null. If it returns a null image, it is called
    // again at the next request.
    if (source_ && bitmap_.isNull()) {
        bitmap_ = source_();
        bitmapSize_ = sizeOf(bitmap_);
    }
}

bool Picture::opaque() const
{
    // A keyed picture never counts as opaque. Otherwise the bitmap must be loaded and have no
    // alpha channel.
    if (transparent_)
        return false;
    resolveSource();
    return !bitmap_.isNull() && !bitmap_.hasAlphaChannel();
}

namespace {

// A keyed picture's pixels are either fully opaque or fully transparent.
QRgb keyedOver(QRgb source, QRgb destination)
{
    // Any nonzero alpha takes the source pixel whole. This is correct because keyed images hold
    // only alpha 0 or 255.
    return qAlpha(source) ? source : destination;
}

bool onlyOpaqueOrClear(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        // alpha % 255 is nonzero only for alpha 1–254. Alpha 128 makes the image Blended, while 0
        // and 255 both pass.
        if (std::any_of(line, line + image.width(), [](QRgb pixel) { return qAlpha(pixel) % 255 != 0; }))
            return false;
    }
    return true;
}

}  // namespace

// Chooses how composeOnto copies. An image without an alpha channel is Opaque and is copied row by
// row. Alpha of only 0 and 255 is Keyed and copied pixel by pixel. Anything else is Blended
// through QPainter.
void Picture::prepareDrawn() const
{
    const QImage image = transparent_ ? keyedOnBottomLeft(bitmap_) : bitmap_;
    if (!image.hasAlphaChannel()) {
        drawn_ = image.convertToFormat(QImage::Format_RGB32);
        coverage_ = Coverage::Opaque;
    } else {
        drawn_ = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        coverage_ = onlyOpaqueOrClear(drawn_) ? Coverage::Keyed : Coverage::Blended;
    }
}

void Picture::composeOnto(QImage& canvas, const QRect& area) const
{
    // Checked before resolveSource, so a picture outside the area does not load its bitmap.
    if (intersect(painted(), area).isEmpty())
        return;
    resolveSource();
    if (drawn_.isNull())
        prepareDrawn();
    // Computed again because resolveSource may have just set bitmapSize_. drawn_ stays null when
    // the source gave no image.
    const QRect part = intersect(painted(), area);
    if (part.isEmpty() || drawn_.isNull())
        return;

    // from is the offset inside drawn_, and to is the offset inside the canvas, whose (0,0) is the
    // area's top-left. For example, a picture at (10,20) with the area at (0,0) gives from (0,0)
    // and to (10,20).
    const QPoint from = part.topLeft() - geometry_.topLeft();
    const QPoint to = part.topLeft() - area.topLeft();
    if (coverage_ == Coverage::Blended) {
        // Partly transparent pixels: Qt's own blending.
        QPainter(&canvas).drawImage(to, drawn_, QRect(from, part.size()));
        return;
    }
    // Otherwise whole pixels are copied: every one, or the opaque ones.
    const qsizetype sourceStride = drawn_.bytesPerLine();
    const qsizetype destinationStride = canvas.bytesPerLine();
    const uchar* sourceLine = drawn_.constBits() + from.y() * sourceStride + from.x() * sizeof(QRgb);
    uchar* destinationLine = canvas.bits() + to.y() * destinationStride + to.x() * sizeof(QRgb);
    for (int row = 0; row < part.height(); ++row) {
        const auto* source = reinterpret_cast<const QRgb*>(sourceLine);
        auto* destination = reinterpret_cast<QRgb*>(destinationLine);
        if (coverage_ == Coverage::Opaque)
            std::copy_n(source, part.width(), destination);
        else
            std::transform(source, source + part.width(), destination, destination, keyedOver);
        // Rows advance by stride, not width, because scan lines may be padded.
        sourceLine += sourceStride;
        destinationLine += destinationStride;
    }
}

}  // namespace controls
