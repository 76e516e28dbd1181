// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "detail_window/detail_window.h"

namespace velunor::desktop {

DetailWindowView::DetailWindowView(QWidget* parent)
    : WindowView(nullptr, parent)
    , closeUpPanel(widget(&DetailWindow::closeUpPanel))
{
    setCaption(QStringLiteral("Detail"));
    setResizable(false);
    setNoMaximise();
    setDesignedPlace(189, 87);
}

}  // namespace velunor::desktop
