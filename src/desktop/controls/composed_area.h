// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include "controls/control.h"
#include "core/image.h"

#include <QColor>
#include <QWidget>

namespace velunor::controls {

// A part of a window's client area whose pixels the core composes: the
// client area itself, or a panel on it. It shows the composed image of the
// whole client area, each of its own pixels from the image's pixel at the
// same place on the client area, and paints nothing else. Windowed controls
// (labels, the scroll bar, the button) lie over it as its children.
class ComposedArea : public Control<QWidget> {
    Q_OBJECT
public:
    // `composed`: the client area's image, kept by the window's compositor.
    ComposedArea(const Image& composed, QWidget* parent = nullptr);

    // Where the area's top-left corner lies on the client area.
    void setOrigin(QPoint origin) { origin_ = origin; }
    QPoint origin() const { return origin_; }

    // The colour the area mostly shows (a panel's face), for controls on it
    // that must stand out from what lies around them.
    void setFace(const QColor& face) { face_ = face; }
    QColor face() const { return face_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const Image& composed_;
    QPoint origin_;
    QColor face_ = Qt::white;
};

}  // namespace velunor::controls
