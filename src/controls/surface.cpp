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

void Surface::invalidate(const QRect& area)
{
    if (area.isEmpty())
        return;
    if (invalid_.isEmpty())
        QMetaObject::invokeMethod(this, &Surface::repaintInvalid, Qt::QueuedConnection);
    invalid_.append(area);
}

void Surface::repaintInvalid()
{
    // Many small rectangles cost Qt more than the few pixels between them:
    // rectangles that lie close together are repainted as one.
    constexpr int AffordableWaste = 600;  // pixels
    QList<QRect> merged = std::exchange(invalid_, {});
    for (bool mergedAny = true; mergedAny;) {
        mergedAny = false;
        for (qsizetype i = 0; i < merged.size(); ++i)
            for (qsizetype j = merged.size() - 1; j > i; --j) {
                const QRect both = merged[i] | merged[j];
                const auto area = [](const QRect& r) { return qint64(r.width()) * r.height(); };
                if (area(both) - area(merged[i]) - area(merged[j]) <= AffordableWaste) {
                    merged[i] = both;
                    merged.removeAt(j);
                    mergedAny = true;
                }
            }
    }
    for (const QRect& area : std::as_const(merged))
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
