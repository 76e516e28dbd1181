#include "controls/picture.h"

#include "controls/surface.h"

#include <QHash>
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
    : QObject(parent)
    , surface_(qobject_cast<Surface*>(parent))
{
    Q_ASSERT_X(surface_, "Picture", "pictures lie on a surface");
    surface_->adopt(this);
}

Picture::~Picture()
{
    repaint(painted());
    surface_->forget(this);
}

QRect Picture::painted() const
{
    if (!visible_)
        return {};
    // A bitmap not drawn yet may cover the whole control.
    const QSize size = bitmap_.isNull() ? geometry_.size() : bitmap_.size();
    return geometry_ & QRect(geometry_.topLeft(), size);
}

void Picture::repaint(const QRect& area) const
{
    surface_->invalidate(area);
}

void Picture::move(int left, int top)
{
    if (left == Left() && top == Top())
        return;
    const QRect before = painted();
    geometry_.moveTo(left, top);
    const QRect after = painted();
    // A short step repaints one rectangle rather than two.
    if (before.intersects(after))
        repaint(before | after);
    else {
        repaint(before);
        repaint(after);
    }
}

void Picture::setGeometry(int left, int top, int width, int height)
{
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

void Picture::setBitmap(const QImage& bitmap)
{
    repaint(painted());
    source_ = nullptr;
    bitmap_ = bitmap;
    drawn_ = QImage();
    repaint(painted());
}

void Picture::setBitmapSource(QImage (*source)())
{
    repaint(painted());
    source_ = source;
    bitmap_ = QImage();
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
    drawn_ = QImage();
    repaint(painted());
}

void Picture::resolveSource() const
{
    if (source_ && bitmap_.isNull())
        bitmap_ = source_();
}

bool Picture::covers(const QRect& area) const
{
    if (transparent_ || !visible_)
        return false;
    resolveSource();
    return !bitmap_.hasAlphaChannel() && painted().contains(area);
}

void Picture::paint(QPainter& painter, const QRect& area) const
{
    resolveSource();
    if (drawn_.isNull())
        drawn_ = transparent_ ? keyedOnBottomLeft(bitmap_) : bitmap_;
    const QRect part = painted() & area;
    if (part.isEmpty() || drawn_.isNull())
        return;
    painter.drawImage(part.topLeft(), drawn_, part.translated(-geometry_.topLeft()));
}

}  // namespace controls
