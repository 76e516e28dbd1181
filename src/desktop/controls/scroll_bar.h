// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include "controls/control.h"
#include "core/scene/scroll_keys.h"

#include <QScrollBar>
#include <functional>
#include <optional>

namespace velunor::controls {

// A horizontal scroll bar over the whole numbers `Min`..`Max`. `OnChange` runs
// once for every change of `Position`, after the position is set, whatever
// caused it (arrows, track, thumb, wheel, keys); a request that leaves the
// position as it was runs nothing. The keys move it the way a desktop scroll
// bar does: Left and Up back by the small change, Right and Down forward,
// Page Up back and Page Down forward by the large change, Home to `Min`, End
// to `Max`.
class ScrollBar : public Control<QScrollBar> {
    Q_OBJECT
public:
    explicit ScrollBar(QWidget* parent);

    int Position() const { return value(); }
    void setPosition(int position) { setValue(position); }  // clamped to Min..Max

    void setMax(int max) { setMaximum(max); }

    std::function<void()> OnChange;

    // The scroll key a Qt key stands for, if any.
    static std::optional<ScrollKey> scrollKey(int key);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace velunor::controls
