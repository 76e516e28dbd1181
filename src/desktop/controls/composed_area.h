// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include "controls/control.h"
#include "core/pictures/image.h"
#include "core/pictures/scaler.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QWidget>

#include <cstddef>
#include <cstdint>
#include <optional>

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
// wherever it lies (the core's Scaler, at the device's pixels). Only what a
// paint asks for is worked out, a band of rows at a time: nothing is enlarged
// as the factor changes, no enlarged copy of the image is kept, and at
// factor 1 nothing of it is held at all.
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
    QPoint scaledOrigin() const
    {
        return {scaledCoordinate(origin_.x(), factor_), scaledCoordinate(origin_.y(), factor_)};
    }

    // The colour the area mostly shows (a panel's face), for controls on it
    // that must stand out from what lies around them.
    void setFace(const QColor& face) { face_ = face; }
    QColor face() const { return face_; }

    // What enlarging costs, for the tests and the benchmark: the device
    // pixels worked out since the area was made, and the bytes it holds for
    // the purpose now.
    std::int64_t enlargedPixels() const { return enlargedPixels_; }
    std::size_t enlargingBytes() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintEnlarged(QPaintEvent* event);

    const Image& composed_;
    QPoint origin_;
    QColor face_ = Qt::white;
    double factor_ = 1;
    QSize size_;                    // the area's size at factor 1
    std::optional<Scaler> scaler_;  // the whole client area's, at the factor and the device's pixel ratio
    double scalerRatio_ = 0;        // the device pixel ratio scaler_ is for
    QImage band_;                   // a few rows of device pixels at a time
    std::int64_t enlargedPixels_ = 0;
};

}  // namespace velunor::controls
