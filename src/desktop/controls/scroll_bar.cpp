// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "controls/scroll_bar.h"

#include "controls/projector_style.h"

#include <QKeyEvent>

namespace velunor::controls {

ScrollBar::ScrollBar(QWidget* parent)
    : Control<QScrollBar>(Qt::Horizontal, parent)
{
    setRange(0, 0);
    setSingleStep(1);
    setPageStep(1);
    setFocusPolicy(Qt::StrongFocus);
    // A right click on the control opens its window's menu.
    setContextMenuPolicy(Qt::NoContextMenu);
    useProjectorStyle(this);
    connect(this, &QScrollBar::valueChanged, this, [this] {
        if (OnChange)
            OnChange();
    });
}

std::optional<ScrollKey> ScrollBar::scrollKey(int key)
{
    switch (key) {
    case Qt::Key_Left: return ScrollKey::Left;
    case Qt::Key_Right: return ScrollKey::Right;
    case Qt::Key_Up: return ScrollKey::Up;
    case Qt::Key_Down: return ScrollKey::Down;
    case Qt::Key_PageUp: return ScrollKey::PageUp;
    case Qt::Key_PageDown: return ScrollKey::PageDown;
    case Qt::Key_Home: return ScrollKey::Home;
    case Qt::Key_End: return ScrollKey::End;
    default: return std::nullopt;
    }
}

void ScrollBar::keyPressEvent(QKeyEvent* event)
{
    // Qt's own sliders move up with Up and Page Up; a horizontal scroll bar on
    // the desktop moves the other way, as the core's rule for the keys says.
    const std::optional<ScrollKey> key = scrollKey(event->key());
    if (!key) {
        Control<QScrollBar>::keyPressEvent(event);
        return;
    }
    setValue(positionAfterKey(value(), maximum(), *key));
    event->accept();
}

}  // namespace velunor::controls
