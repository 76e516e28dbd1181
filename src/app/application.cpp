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
    // The detail window goes first: the main window's button refers to it.
    form2.reset();
    form1.reset();
}
Windows::Windows(Windows&&) noexcept = default;

Windows createWindows()
{
    Windows windows;
    windows.form1 = std::make_unique<TForm1>();
    windows.form2 = std::make_unique<TForm2>();
    describeForAccessibility(*windows.form1);
    describeForAccessibility(*windows.form2);
    return windows;
}

}  // namespace velunor
