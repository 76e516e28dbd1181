// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include "controls/control.h"
#include "core/image.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QWidget>

namespace velunor::controls {

// Where a client-area coordinate lies when the client area is shown enlarged
// by `factor`: itself at 1, the nearest whole pixel otherwise. Every widget
// of an enlarged window is placed with it, so that neighbours meet exactly.
int scaledCoordinate(int coordinate, double factor);
// A client-area rectangle enlarged by `factor`: from the scaled top-left
// corner to the scaled bottom-right one (exclusive).
QRect scaledRect(const QRect& rect, double factor);

// A part of a window's client area whose pixels the core composes: the
// client area itself, or a panel on it. It shows the composed image of the
// whole client area, each of its own pixels from the image's pixel at the
// same place on the client area, and paints nothing else. Windowed controls
// (labels, the scroll bar, the button) lie over it as its children.
//
// Enlarged by a factor (full screen), it shows the image's part under it as
// the enlarged client area has it: at a whole factor every image pixel is an
// exact block of factor × factor pixels; between whole factors the part is
// enlarged by the next whole factor in exact blocks and drawn smoothly down to
// the size, so that a line one pixel wide becomes a band of even width
// wherever it lies.
class ComposedArea : public Control<QWidget> {
    Q_OBJECT
public:
    // `composed`: the client area's image, kept by the window's compositor.
    ComposedArea(const Image& composed, QWidget* parent = nullptr);

    // Where the area's top-left corner lies on the client area (at factor 1).
    void setOrigin(QPoint origin) { origin_ = origin; }
    QPoint origin() const { return origin_; }

    // Shows the area enlarged by `factor`; `size` is its size on the client
    // area at factor 1. Its geometry is the caller's to set (scaledRect of
    // origin and size).
    void setScale(double factor, QSize size);
    double scale() const { return factor_; }
    QSize unscaledSize() const { return size_; }
    // Where the area's top-left corner lies on the enlarged client area.
    QPoint scaledOrigin() const { return {scaledCoordinate(origin_.x(), factor_), scaledCoordinate(origin_.y(), factor_)}; }

    // The colour the area mostly shows (a panel's face), for controls on it
    // that must stand out from what lies around them.
    void setFace(const QColor& face) { face_ = face; }
    QColor face() const { return face_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintEnlarged(QPaintEvent* event);
    // The image's pixels the enlarged copy holds: the area's and one more
    // on each side, so that the smooth drawing covers the area's edge pixels
    // whole on any device pixel ratio. Beyond the image's edge they repeat
    // its edge pixels.
    QRect copied() const { return QRect(origin_, size_).adjusted(-1, -1, 1, 1); }
    // Brings the enlarged copy of the image's pixels in `area` (client-area
    // coordinates at factor 1, within the area) up to date.
    void enlarge(const QRect& area);

    const Image& composed_;
    QPoint origin_;
    QColor face_ = Qt::white;
    double factor_ = 1;
    int whole_ = 1;       // the whole factor the copy is enlarged by
    QSize size_;          // the area's size at factor 1
    QImage enlarged_;     // copied()'s pixels in exact blocks of whole_ × whole_
};

}  // namespace velunor::controls
