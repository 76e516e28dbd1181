// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "core/layout/layout.h"

#include "core/scene/detail_window_scene.h"
#include "core/scene/main_window_scene.h"

namespace velunor {

// Both window sizes come from layoutSize over the window's control table, so moving or resizing an
// entry there can change them.
Size mainWindowSize()
{
    return layoutSize(MainWindow::description());
}

Size detailWindowSize()
{
    return layoutSize(DetailWindow::description());
}

// The main window's width, with the time bar's rows added beneath it.
Size pageSize()
{
    const Size main = mainWindowSize();
    return {main.width, main.height + TimeBarHeight};
}

}  // namespace velunor
