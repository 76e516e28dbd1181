// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
#include "app/application.h"

#include "detail_window/detail_window.h"
#include "detail_window/detail_window_accessibility.h"
#include "main_window/main_window.h"
#include "main_window/main_window_accessibility.h"

namespace velunor {

Windows::Windows() = default;
Windows::~Windows()
{
    // The detail window goes first: the main window's button refers to it,
    // and it is a child of the main window, which would otherwise delete it
    // too.
    form2.reset();
    form1.reset();
}
Windows::Windows(Windows&&) noexcept = default;

Windows createWindows()
{
    Windows windows;
    windows.form1 = std::make_unique<TForm1>();
    windows.form2 = std::make_unique<TForm2>();
    // The detail window stays a window of its own, with its frame's boxes,
    // but as a dialog of the main window: Qt makes it the main window's
    // transient (WM_TRANSIENT_FOR on X11, the xdg parent on Wayland), so the
    // desktop keeps the two together and the detail window above the main
    // one, also when one of them is minimised and brought back.
    windows.form2->setParent(windows.form1.get(),
                             (windows.form2->windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
    describeForAccessibility(*windows.form1);
    describeForAccessibility(*windows.form2);
    return windows;
}

}  // namespace velunor
