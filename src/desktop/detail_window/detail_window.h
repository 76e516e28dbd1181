// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#pragma once

#include "controls/window_view.h"
#include "core/scene/detail_window_scene.h"
#include "core/texts/texts.h"

namespace velunor::desktop {

// The detail window on the desktop: the scene's close-up in a dialog of the
// main window of fixed size, with a minimise box and no maximise box, shown
// modally.
class DetailWindowView : public controls::WindowView<DetailWindow> {
public:
    explicit DetailWindowView(QWidget* parent = nullptr);

    // The title in `language` (at first the default language).
    void setLanguage(Language language);

    controls::ComposedArea* const closeUpPanel;
};

}  // namespace velunor::desktop
