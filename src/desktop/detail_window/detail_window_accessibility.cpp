// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "detail_window/detail_window_accessibility.h"

#include "controls/accessible_controls.h"
#include "detail_window/detail_window.h"

#include <array>

// What a screen reader tells about the detail window, in Czech: a dialog with
// one picture, the close-up, rather than its sprites.
namespace {

using velunor::desktop::DetailWindowView;
namespace controls = velunor::controls;

constexpr std::array<controls::AccessibleTexts<DetailWindowView>, 2> Texts{{
    {controls::theWindow<DetailWindowView>, "Detail",
     "Detail nárazové ionizace při 9 V. Okno zavřete zavíracím tlačítkem nebo klávesovou zkratkou "
     "prostředí pro zavření okna (obvykle Alt+F4)."},
    {controls::theControl<&DetailWindowView::closeUpPanel>, "Detail nárazové ionizace",
     "Urychlený elektron sjíždí po strmé hraně vodivostního pásu. Kde blikne červená šipka, vyrazí "
     "z valenčního pásu nový elektron a zanechá po sobě díru; nový elektron a díra se pak vzdalují."},
}};

}  // namespace

namespace velunor::desktop {

void describeForAccessibility(DetailWindowView& form)
{
    controls::presentAccessibly(&form, QAccessible::Dialog);
    controls::presentAccessibly(form.closeUpPanel, [](QObject* panel) {
        return new controls::AccessiblePicture(static_cast<QWidget*>(panel));
    });
    controls::nameAccessibly(form, Texts);
}

}  // namespace velunor::desktop
