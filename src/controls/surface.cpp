#include "controls/surface.h"

#include "controls/picture.h"

#include <QPaintEvent>
#include <QPainter>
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
