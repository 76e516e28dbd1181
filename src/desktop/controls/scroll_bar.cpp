// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "controls/scroll_bar.h"

#include "controls/projector_style.h"

#include <QKeyEvent>

namespace controls {

ScrollBar::ScrollBar(QWidget* parent)
    : Control<QScrollBar>(Qt::Horizontal, parent)
{
    setRange(0, 0);
    setSingleStep(1);
    setPageStep(1);
    setFocusPolicy(Qt::StrongFocus);
    useProjectorStyle(this);
    connect(this, &QScrollBar::valueChanged, this, [this] {
        if (OnChange)
            OnChange();
    });
}

void ScrollBar::keyPressEvent(QKeyEvent* event)
{
    // Qt's own sliders move up with Up and Page Up; a horizontal scroll bar on
    // the desktop moves the other way, so the keys are handled here.
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        setValue(value() - singleStep());
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        setValue(value() + singleStep());
        break;
    case Qt::Key_PageUp:
        setValue(value() - pageStep());
        break;
    case Qt::Key_PageDown:
        setValue(value() + pageStep());
        break;
    case Qt::Key_Home:
        setValue(minimum());
        break;
    case Qt::Key_End:
        setValue(maximum());
        break;
    default:
        Control<QScrollBar>::keyPressEvent(event);
        return;
    }
    event->accept();
}

}  // namespace controls
