// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "controls/button.h"

#include "controls/projector_style.h"

namespace velunor::controls {

Button::Button(QWidget* parent) : Control<QPushButton>(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // A right click on the control opens its window's menu.
    setContextMenuPolicy(Qt::NoContextMenu);
    useProjectorStyle(this);
    // Enter presses a focused button only when it may become the default one.
    setAutoDefault(true);
    connect(this, &QPushButton::clicked, this, [this] {
        if (OnClick)
            OnClick();
    });
}

}  // namespace velunor::controls
