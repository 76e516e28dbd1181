// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "detail_window/detail_window.h"

namespace velunor::desktop {

DetailWindowView::DetailWindowView(QWidget* parent)
    : WindowView(nullptr, parent), closeUpPanel(widget(&DetailWindow::closeUpPanel))
{
    setResizable(false);
    // A dialog of the main window (Qt makes it the main window's transient),
    // of fixed size: a minimise box, and no maximise box.
    setNoMaximise();
    setWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
    setDesignedPlace(189, 87);
    setLanguage(DefaultLanguage);
}

void DetailWindowView::setLanguage(Language language)
{
    setCaption(QString::fromUtf8(text(language, Message::DetailWindowTitle).data()));
}

}  // namespace velunor::desktop
