// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "support/scroll_bar_part.h"

#include <QScrollBar>
#include <QStyleOptionSlider>

namespace testing_support {

QRect scrollBarPart(const QScrollBar& bar, QStyle::SubControl part)
{
    // initStyleOption is protected: a twin of the bar lends it.
    struct Probe : QScrollBar {
        using QScrollBar::initStyleOption;
    } probe;
    probe.setOrientation(bar.orientation());
    probe.setRange(bar.minimum(), bar.maximum());
    probe.setPageStep(bar.pageStep());
    probe.setValue(bar.value());
    probe.resize(bar.size());
    probe.setStyle(bar.style());
    QStyleOptionSlider option;
    probe.initStyleOption(&option);
    return bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, part, &probe);
}

}  // namespace testing_support
