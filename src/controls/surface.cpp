#include "controls/surface.h"

#include "controls/picture.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <utility>

namespace controls {

Surface::Surface(QWidget* parent)
    : Control<QWidget>(parent)
{
}

Surface::~Surface()
{
    // The pictures go first, while they can still tell this surface so.
    const QList<Picture*> pictures = std::exchange(pictures_, {});
    qDeleteAll(pictures);
}

void Surface::paintBackground(QPainter&, const QRect&) {}

namespace {

// Many small rectangles cost Qt more than the few pixels between them:
// rectangles that lie close together are repainted as one.
constexpr qint64 AffordableWaste = 600;  // pixels

qint64 pixelCount(const QRect& r)
{
    return qint64(r.width()) * r.height();
}

}  // namespace

void Surface::invalidate(const QRect& area)
{
    if (area.isEmpty())
        return;
    if (invalid_.isEmpty())
        QMetaObject::invokeMethod(this, &Surface::repaintInvalid, Qt::QueuedConnection);

    // Merge the new rectangle into a close one, and the grown one into the
    // others in turn, so that the list stays short however long the round.
    QRect merged = area;
    for (qsizetype i = invalid_.size() - 1; i >= 0; --i) {
        const QRect both = invalid_[i] | merged;
        if (pixelCount(both) - pixelCount(invalid_[i]) - pixelCount(merged) <= AffordableWaste) {
            merged = both;
            invalid_.removeAt(i);
        }
    }
    invalid_.append(merged);
}

void Surface::repaintInvalid()
{
    for (const QRect& area : std::exchange(invalid_, {}))
        update(area);
}

void Surface::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    for (const QRect& area : event->region()) {
        // Start at the topmost picture that hides everything beneath it.
        qsizetype first = pictures_.size();
        while (first > 0 && !pictures_[first - 1]->covers(area))
            --first;
        if (first == 0)
            paintBackground(painter, area);
        else
            --first;
        for (qsizetype i = first; i < pictures_.size(); ++i)
            if (pictures_[i]->Visible() && pictures_[i]->geometry().intersects(area))
                pictures_[i]->paint(painter, area);
    }
}

}  // namespace controls
