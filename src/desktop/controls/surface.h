// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include "controls/control.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QVarLengthArray>
#include <QWidget>

namespace controls {

class Picture;

// A control that holds pictures. Pictures are no windows of their own: the
// surface paints them itself, in their creation order, each later one over
// the earlier ones, after its own background and under its windowed children
// (panels, labels, the scroll bar, the button). Moving a picture repaints
// only the pixels it leaves and the pixels it covers.
class Surface : public Control<QWidget> {
    Q_OBJECT
public:
    explicit Surface(QWidget* parent = nullptr);
    ~Surface() override;

    const QList<Picture*>& pictures() const { return pictures_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Paints what lies under the pictures, in surface coordinates: by
    // default the palette's window colour.
    virtual void paintBackground(QPainter& painter, const QRect& area);

private:
    friend class Picture;
    // Marks an area for repainting; the areas of one round of changes are
    // handed to Qt together when Qt is about to repaint the window.
    void invalidate(const QRect& requested);
    void watchWindow();
    void repaintInvalid();
    // The pictures a repaint of `bounds` meets, bottom first, each with the
    // part of it that lies in `bounds`.
    struct Layer {
        QRect painted;
        const Picture* picture;
        bool opaque;
    };
    using Layers = QVarLengthArray<Layer, 64>;
    Layers layersWithin(const QRect& bounds) const;
    void paintArea(QPainter& painter, const QRect& area, const Layers& layers);
    // Draws `area` of the surface, background and pictures, onto `canvas`
    // from its top-left corner on.
    void compose(QImage& canvas, const QRect& area, const Layers& layers);

    void adopt(Picture* picture) { pictures_.append(picture); }
    void forget(Picture* picture) { pictures_.removeOne(picture); }

    QList<Picture*> pictures_;
    // A round's areas, kept few by merging: room for them without the heap.
    using Areas = QVarLengthArray<QRect, 32>;
    Areas invalid_;    // marked in this round of changes
    Areas requested_;  // handed to Qt, not painted yet
    QPointer<QWidget> watched_;  // the window whose repaints this surface awaits
};

}  // namespace controls
