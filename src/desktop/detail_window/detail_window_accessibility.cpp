// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "detail_window/detail_window_accessibility.h"

#include "controls/accessible_controls.h"
#include "core/texts/texts.h"
#include "detail_window/detail_window.h"

#include <array>

// What a screen reader tells about the detail window, in the session's
// language: a dialog with one picture, the close-up, rather than its sprites.
namespace {

using velunor::Message;
using velunor::desktop::DetailWindowView;
namespace controls = velunor::controls;

// clang-format off
const std::array<controls::AccessibleTexts<DetailWindowView>, 2> Texts{{
    {controls::theWindow<DetailWindowView>, Message::DetailWindowTitle, Message::DetailWindowDescription},
    {controls::theControl<&DetailWindowView::closeUpPanel>, Message::CloseUpName, Message::CloseUpDescription},
}};
// clang-format on

}  // namespace

namespace velunor::desktop {

void describeForAccessibility(DetailWindowView& form, const std::function<Language()>& language)
{
    controls::presentAccessibly(&form, QAccessible::Dialog);
    controls::presentAccessibly(form.closeUpPanel, [](QObject* panel) {
        return new controls::AccessiblePicture(static_cast<QWidget*>(panel));
    });
    nameForAccessibility(form, language());
}

void nameForAccessibility(DetailWindowView& form, Language language)
{
    // Qt tells screen readers of each new name and description.
    controls::nameAccessibly(form, Texts, language);
}

}  // namespace velunor::desktop
