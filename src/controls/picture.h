#pragma once

#include "controls/control.h"

#include <QImage>

namespace controls {

// A picture control. Its bitmap is drawn at natural size with its top-left
// pixel at the control's top-left corner, clipped to the control; where the
// control is larger than the bitmap nothing is painted, so whatever lies
// beneath shows through. A transparent picture leaves out every pixel of the
// colour of its bitmap's bottom-left pixel.
class Picture : public Control<QWidget> {
    Q_OBJECT
public:
    explicit Picture(QWidget* parent);

    void setBitmap(const QImage& bitmap);
    // A picture that is hidden at first need not be drawn before it shows:
    // the source runs when the picture is first painted or asked for.
    void setBitmapSource(QImage (*source)());
    const QImage& bitmap() const;

    void setTransparent(bool transparent);
    bool transparent() const { return transparent_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void prepare();
    void resolveSource() const;

    QImage (*source_)() = nullptr;
    mutable QImage bitmap_;
    mutable QImage drawn_;  // the bitmap as painted: keyed to alpha when transparent
    bool transparent_ = false;
};

// The bitmap with every pixel of its bottom-left pixel's colour made fully
// transparent. Pictures that share a bitmap share the result.
QImage keyedOnBottomLeft(const QImage& bitmap);

}  // namespace controls
