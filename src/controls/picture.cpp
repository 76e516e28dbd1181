#include "controls/picture.h"

#include <QHash>
#include <QPaintEvent>
#include <QPainter>

namespace controls {

QImage keyedOnBottomLeft(const QImage& bitmap)
{
    if (bitmap.isNull())
        return bitmap;
    static QHash<qint64, QImage> cache;
    if (auto found = cache.constFind(bitmap.cacheKey()); found != cache.cend())
        return *found;

    QImage keyed = bitmap.convertToFormat(QImage::Format_ARGB32);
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

Picture::Picture(QWidget* parent)
    : Control<QWidget>(parent)
{
}

void Picture::setBitmap(const QImage& bitmap)
{
    source_ = nullptr;
    bitmap_ = bitmap;
    prepare();
    update();
}

void Picture::setBitmapSource(QImage (*source)())
{
    source_ = source;
    bitmap_ = QImage();
    drawn_ = QImage();
    if (!isHidden())
        resolveSource();
    update();
}

const QImage& Picture::bitmap() const
{
    resolveSource();
    return bitmap_;
}

void Picture::resolveSource() const
{
    if (!source_ || !bitmap_.isNull())
        return;
    bitmap_ = source_();
    // Drawing the bitmap late changes nothing a reader of the picture sees.
    const_cast<Picture*>(this)->prepare();
}

void Picture::setTransparent(bool transparent)
{
    transparent_ = transparent;
    if (!bitmap_.isNull())
        prepare();
    update();
}

void Picture::prepare()
{
    drawn_ = transparent_ ? keyedOnBottomLeft(bitmap_) : bitmap_;
    // A picture that covers its whole control with solid pixels hides what
    // lies beneath, so Qt need not paint that first.
    const bool covers = !transparent_ && !bitmap_.hasAlphaChannel() && bitmap_.width() >= width()
                        && bitmap_.height() >= height();
    setAttribute(Qt::WA_OpaquePaintEvent, covers);
}

void Picture::paintEvent(QPaintEvent* event)
{
    resolveSource();
    if (drawn_.isNull())
        return;
    QPainter painter(this);
    const QRect area = event->rect() & drawn_.rect();
    painter.drawImage(area.topLeft(), drawn_, area);
}

}  // namespace controls
