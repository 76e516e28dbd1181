// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include <QImage>
#include <QObject>
#include <QRect>

namespace controls {

class Surface;

// A picture control. It is drawn by the surface it lies on (see Surface),
// its bitmap at natural size with its top-left pixel at the control's
// top-left corner, clipped to the control; where the control is larger than
// the bitmap nothing is painted, so whatever lies beneath shows through. A
// transparent picture leaves out every pixel of the colour of its bitmap's
// bottom-left pixel.
class Picture : public QObject {
    Q_OBJECT
public:
    explicit Picture(QWidget* parent);  // parent: a Surface
    ~Picture() override;

    int Left() const { return geometry_.x(); }
    int Top() const { return geometry_.y(); }
    void setLeft(int left) { move(left, Top()); }
    void setTop(int top) { move(Left(), top); }
    void move(int left, int top);
    void move(QPoint place) { move(place.x(), place.y()); }
    QPoint pos() const { return geometry_.topLeft(); }

    int width() const { return geometry_.width(); }
    int height() const { return geometry_.height(); }
    QRect geometry() const { return geometry_; }
    void setGeometry(int left, int top, int width, int height);

    bool Visible() const { return visible_; }
    void setVisible(bool visible);
    void show() { setVisible(true); }
    void hide() { setVisible(false); }
    bool isHidden() const { return !visible_; }

    void setBitmap(const QImage& bitmap);
    // A picture that is hidden at first need not be drawn before it shows:
    // the source runs when the picture is first painted or asked for.
    void setBitmapSource(QImage (*source)());
    const QImage& bitmap() const;

    void setTransparent(bool transparent);

    // The pixels the picture covers on its surface: the control cut to its
    // bitmap, or the whole control while the bitmap is not drawn yet; empty
    // while hidden.
    QRect painted() const
    {
        if (!visible_)
            return {};
        return {geometry_.topLeft(), bitmapSize_.isValid() ? geometry_.size().boundedTo(bitmapSize_) : geometry_.size()};
    }
    // True when every pixel the picture paints is solid colour, hiding
    // whatever lies beneath.
    bool opaque() const;
    // Draws the part of the picture inside `area` (surface coordinates) over
    // `canvas`, an opaque image that holds the area from its top-left corner on.
    void composeOnto(QImage& canvas, const QRect& area) const;

private:
    void repaint(const QRect& area) const;
    void resolveSource() const;
    void prepareDrawn() const;

    Surface* surface_;
    QRect geometry_;
    bool visible_ = true;
    bool transparent_ = false;
    QImage (*source_)() = nullptr;
    mutable QImage bitmap_;
    mutable QSize bitmapSize_;  // invalid while there is no bitmap
    // The bitmap as composed: keyed to alpha when transparent, in the format
    // composeOnto reads (opaque RGB32, or premultiplied alpha).
    mutable QImage drawn_;
    // How drawn_ lies over what is beneath it: hiding it, hiding it except
    // where fully transparent (keyed pictures), or blending with it.
    enum class Coverage { Opaque, Keyed, Blended };
    mutable Coverage coverage_ = Coverage::Opaque;
};

// The bitmap with every pixel of its bottom-left pixel's colour made fully
// transparent. Pictures that share a bitmap share the result.
QImage keyedOnBottomLeft(const QImage& bitmap);

}  // namespace controls
