// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "controls/scroll_bar.h"

#include "controls/keys.h"
#include "controls/projector_style.h"

#include <QKeyEvent>

namespace velunor::controls {

ScrollBar::ScrollBar(QWidget* parent) : Control<QScrollBar>(Qt::Horizontal, parent)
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
    const std::optional<Key> ours = keyOfQt(key);
    return ours ? scrollKeyOf(*ours) : std::nullopt;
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
