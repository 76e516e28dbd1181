#pragma once

#include "controls/control.h"

#include <QList>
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
    // Paints what lies under the pictures; a surface without one is left to
    // Qt's background fill.
    virtual void paintBackground(QPainter& painter, const QRect& area);

private:
    friend class Picture;
    // Marks an area for repainting; the areas of one round of changes are
    // handed to Qt together once control returns to the event loop.
    void invalidate(const QRect& area);
    void repaintInvalid();

    void adopt(Picture* picture) { pictures_.append(picture); }
    void forget(Picture* picture) { pictures_.removeOne(picture); }

    QList<Picture*> pictures_;
    QList<QRect> invalid_;
};

}  // namespace controls
