// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include "controls/control.h"

#include <QPushButton>
#include <functional>

namespace velunor::controls {

// A push button. A click, or Space or Enter while it has the focus, runs
// `OnClick`; a disabled button ignores all of them.
class Button : public Control<QPushButton> {
    Q_OBJECT
public:
    explicit Button(QWidget* parent);

    void setCaption(const QString& caption) { setText(caption); }
    QString Caption() const { return text(); }

    std::function<void()> OnClick;
};

}  // namespace velunor::controls
