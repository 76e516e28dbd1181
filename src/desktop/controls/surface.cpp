// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "controls/surface.h"

#include "controls/picture.h"
#include "controls/rect_arithmetic.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <utility>

namespace controls {

Surface::Surface(QWidget* parent)
    : Control<QWidget>(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

Surface::~Surface()
{
    // The pictures go first, while they can still tell this surface so.
    const QList<Picture*> pictures = std::exchange(pictures_, {});
    qDeleteAll(pictures);
}

void Surface::paintBackground(QPainter& painter, const QRect& area)
{
    painter.fillRect(area, palette().window());
}

namespace {

// Many small rectangles cost Qt more than the few pixels between them:
// rectangles that lie close together are repainted as one.
constexpr qint64 AffordableWaste = 2000;  // pixels

}  // namespace

void Surface::invalidate(const QRect& requested)
{
    // A hidden surface is repainted whole when it shows, and so is one whose
    // updates are turned off when they are turned on again.
    const QRect area = intersect(requested, rect());
    if (area.isEmpty() || !isVisible() || !updatesEnabled())
        return;
    if (invalid_.isEmpty()) {
        // The round's first change has Qt schedule the repaint; the round's
        // areas are handed over just before it starts (see eventFilter).
        watchWindow();
        update(area);
    }

    // Merge the new rectangle into a close one, and the grown one into the
    // others in turn, so that the list stays short however long the round.
    QRect merged = area;
    for (qsizetype i = invalid_.size() - 1; i >= 0; --i) {
        const QRect both = unite(invalid_[i], merged);
        if (pixelCount(both) - pixelCount(invalid_[i]) - pixelCount(merged) <= AffordableWaste) {
            merged = both;
            invalid_.remove(i);
        }
    }
    invalid_.append(merged);
}

void Surface::watchWindow()
{
    QWidget* const current = window();
    if (watched_ == current)
        return;
    if (watched_)
        watched_->removeEventFilter(this);
    watched_ = current;
    watched_->installEventFilter(this);
}

bool Surface::eventFilter(QObject* watched, QEvent* event)
{
    // Qt repaints a window when this request reaches it.
    if (event->type() == QEvent::UpdateRequest && watched == watched_)
        repaintInvalid();
    return Control<QWidget>::eventFilter(watched, event);
}

void Surface::repaintInvalid()
{
    for (const QRect& area : invalid_) {
        update(area);
        requested_.append(area);
    }
    invalid_.clear();
}

namespace {

// An opaque image to compose an area of `size` in, from its top-left corner
// on. Surfaces paint one at a time, so they all share one, which grows to the
// largest area painted so far.
QImage& canvasFor(QSize size)
{
    static QImage canvas;
    if (canvas.width() < size.width() || canvas.height() < size.height()) {
        const QSize grown = size.expandedTo(canvas.size());
        canvas = QImage();  // the old pixels go before the new ones come
        canvas = QImage(grown, QImage::Format_RGB32);
    }
    return canvas;
}

}  // namespace

void Surface::paintEvent(QPaintEvent* event)
{
    // A window that was off the screen (minimised) is repainted when it
    // shows again without the request that hands a round's areas over; they
    // are handed over now, or no later change would start a round again.
    if (!invalid_.isEmpty())
        repaintInvalid();

    // Qt hands back the areas asked for cut into horizontal bands, several
    // pieces each: the areas are painted whole instead, and then any piece of
    // the event that no such area holds. Qt clips the painting to the event.
    QPainter painter(this);
    const QRegion& region = event->region();
    const QRect bounds = region.boundingRect();
    const Layers layers = layersWithin(bounds);
    const Areas requested = std::exchange(requested_, {});
    for (const QRect& area : requested)
        if (area.intersects(bounds))
            paintArea(painter, intersect(area, bounds), layers);
    for (const QRect& piece : region) {
        const auto holds = [&](const QRect& area) { return area.contains(piece); };
        if (std::none_of(requested.cbegin(), requested.cend(), holds))
            paintArea(painter, piece, layers);
    }
}

Surface::Layers Surface::layersWithin(const QRect& bounds) const
{
    Layers layers;
    for (const Picture* picture : pictures_) {
        const QRect painted = intersect(picture->painted(), bounds);
        if (!painted.isEmpty())
            layers.append({painted, picture, picture->opaque()});
    }
    return layers;
}

void Surface::paintArea(QPainter& painter, const QRect& area, const Layers& layers)
{
    // The area is composed apart and handed over in one clipped blit,
    // rather than one clipped draw for each picture in it.
    QImage& canvas = canvasFor(area.size());
    compose(canvas, area, layers);
    painter.setClipRect(area);
    painter.drawImage(area.topLeft(), canvas, QRect(QPoint(0, 0), area.size()));
}

void Surface::compose(QImage& canvas, const QRect& area, const Layers& layers)
{
    // Start at the topmost picture that hides everything beneath it.
    qsizetype first = layers.size();
    while (first > 0 && !(layers[first - 1].opaque && layers[first - 1].painted.contains(area)))
        --first;
    if (first == 0) {
        QPainter background(&canvas);
        background.translate(-area.topLeft());
        background.setClipRect(area);
        paintBackground(background, area);
    } else {
        --first;
    }
    for (qsizetype i = first; i < layers.size(); ++i)
        if (!intersect(layers[i].painted, area).isEmpty())
            layers[i].picture->composeOnto(canvas, area);
}

}  // namespace controls
